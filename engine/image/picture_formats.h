#pragma once
// The decoders behind decode_picture, one per format, and the size cap they share.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/image/picture.h"

namespace engine::picture_formats {

enum class Format { Png, Jpeg, Unknown };

// Told by the first bytes: the PNG signature or the JPEG start-of-image marker.
Format detect_format(const unsigned char* data, size_t size);

// True when a picture of this size is within the cap; otherwise `why` says which limit it breaks.
bool fits_cap(unsigned long long width, unsigned long long height, std::string& why);

// The picture's words for a size within the cap, or nothing with `why` set when the memory
// cannot be had.
std::optional<Picture> allocate_picture(unsigned width, unsigned height, std::string& why);

// Which of libpng's readers decodes a PNG: the one that fits the picture (the row-by-row reader
// for interlaced 16-bit pictures, the simplified one for all others), or, for tests comparing
// the two, either one.
enum class PngReader { Fitting, Simplified, RowByRow };

std::optional<Picture> decode_png(const unsigned char* data, size_t size, std::string& why,
                                  PngReader reader = PngReader::Fitting);
std::optional<Picture> decode_jpeg(const unsigned char* data, size_t size, std::string& why);

}  // namespace engine::picture_formats
