#pragma once
// PNG and JPEG decoding with a size cap checked from the header before any pixel is decoded.
#include <optional>
#include <string>

#include "engine/image/picture.h"

namespace engine {

inline constexpr int kMaxPictureSide = 16384;
inline constexpr unsigned long long kMaxPictureBytes = 256ull * 1024 * 1024;  // decoded ARGB
inline constexpr unsigned long long kMaxPictureFileBytes = 512ull * 1024 * 1024;  // larger files are not read

// Decodes the file at `path` (PNG or JPEG, told by content, not by name).
// Returns no picture when the file cannot be read, is neither format, is truncated or
// corrupt, or exceeds the cap; `why` (when given) then receives a short reason.
std::optional<Picture> decode_picture_file(const std::string& path, std::string* why = nullptr);

// The same for bytes already in memory.
std::optional<Picture> decode_picture(const unsigned char* data, size_t size, std::string* why = nullptr);

}  // namespace engine
