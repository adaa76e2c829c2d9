#pragma once
// libpng's two readers behind decode_png. Both take bytes whose chunks decode_png has already
// checked to lie whole within them, check the cap against the header before any pixel is
// decoded, and give the same pixels for the same picture.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/image/picture.h"

namespace engine::picture_formats {

// The simplified reader: the one for nearly every picture.
std::optional<Picture> read_png_simplified(const unsigned char* data, size_t size, std::string& why);

// The row-by-row reader, set up with the simplified reader's own conversions. Interlaced 16-bit
// pictures need it: Debian's libpng 1.6.39 brings their rows to 8 bits through a row buffer that
// forgets the earlier passes, so from row 2 down every second row repeats the row above.
std::optional<Picture> read_png_by_rows(const unsigned char* data, size_t size, std::string& why);

}  // namespace engine::picture_formats
