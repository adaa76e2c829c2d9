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

std::optional<Picture> decode_png(const unsigned char* data, size_t size, std::string& why);
std::optional<Picture> decode_jpeg(const unsigned char* data, size_t size, std::string& why);

}  // namespace engine::picture_formats
