// Format detection, the size cap and the file reading in front of the decoders.
#include "engine/image/picture_decoder.h"

#include <cstring>
#include <new>

#include "engine/files/file_bytes.h"
#include "engine/image/picture_formats.h"

namespace engine {
namespace picture_formats {

// Checks the length before each comparison, so bytes shorter than a signature are never read past
// their end and come back Unknown. A JPEG needs its start-of-image marker 0xFF 0xD8 and also the
// 0xFF that opens the next marker.
Format detect_format(const unsigned char* data, size_t size) {
    static constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof png_signature && std::memcmp(data, png_signature, sizeof png_signature) == 0) {
        return Format::Png;
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

// The sides are unsigned long long, and the product is computed only after each side passed the
// 16384 limit, so it peaks near 1 GiB and cannot overflow. For example, 8192 x 8192 x 4 is exactly
// 256 MiB and passes, while 8193 x 8192 fails on the byte cap.
bool fits_cap(unsigned long long width, unsigned long long height, std::string& why) {
    if (width == 0 || height == 0) {
        why = "picture has no pixels";
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        why = "picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
              std::to_string(kMaxPictureSide) + " pixels per side";
        return false;
    }
    if (width * height * 4 > kMaxPictureBytes) {
        why = "picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
              std::to_string(kMaxPictureBytes / (1024 * 1024)) + " MB decoded";
        return false;
    }
    return true;
}

// Callers check fits_cap first, so the casts to int keep their values. A failed resize becomes a
// reason in `why` instead of an escaping exception, and the sides are set only once the words
// exist.
std::optional<Picture> allocate_picture(unsigned width, unsigned height, std::string& why) {
    Picture picture;
    try {
        picture.pixels.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        why = "not enough memory for the picture";
        return std::nullopt;
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    return picture;
}

}  // namespace picture_formats

// `why` may be null and is written only when no picture results; zero bytes give "empty file"
// rather than the unknown-format reason.
std::optional<Picture> decode_picture(const unsigned char* data, size_t size, std::string* why) {
    using namespace picture_formats;
    std::string reason;
    std::optional<Picture> picture;
    switch (detect_format(data, size)) {
        case Format::Png: picture = decode_png(data, size, reason); break;
        case Format::Jpeg: picture = decode_jpeg(data, size, reason); break;
        case Format::Unknown: reason = size == 0 ? "empty file" : "neither a PNG nor a JPEG picture"; break;
    }
    if (!picture && why) *why = reason;
    return picture;
}

std::optional<Picture> decode_picture_file(const std::string& path, std::string* why) {
    std::string reason;
    // Files above kMaxPictureFileBytes are refused by the reader, and its reason is passed on
    // unchanged.
    std::optional<std::string> bytes = read_file_bytes(path, kMaxPictureFileBytes, reason);
    if (!bytes) {
        if (why) *why = reason;
        return std::nullopt;
    }
    return decode_picture(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), why);
}

}  // namespace engine
