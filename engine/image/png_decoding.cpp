// PNG through libpng: the chunks are checked against the file's length, then one of libpng's two
// readers decodes the picture straight into its 0xAARRGGBB words.
#include <png.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/image/picture_formats.h"
#include "engine/image/png_readers.h"

namespace engine::picture_formats {
namespace {

// Frees libpng's state on every way out; png_image_free is a no-op once it has run.
class PngImage {
public:
    PngImage() {
        image_.version = PNG_IMAGE_VERSION;
    }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    ~PngImage() { png_image_free(&image_); }
    png_image& get() { return image_; }
    std::string message() const { return image_.message[0] ? image_.message : "corrupt PNG"; }

private:
    png_image image_{};
};

constexpr size_t kSignatureBytes = 8, kChunkFrameBytes = 12;  // length, type, CRC
constexpr size_t kIhdrEnd = kSignatureBytes + kChunkFrameBytes + 13;

uint32_t big_endian_word(const unsigned char* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

bool has_ihdr(const unsigned char* data, size_t size) {
    return size >= kIhdrEnd && std::memcmp(data + 12, "IHDR", 4) == 0;
}

// Checks, before libpng sees the bytes, the size that IHDR claims and that every chunk up to IEND
// lies whole within the bytes. libpng would otherwise allocate what an ancillary chunk's length
// claims (up to 2 GiB) before it notices that the data ends.
bool chunks_fit(const unsigned char* data, size_t size, std::string& why) {
    if (has_ihdr(data, size) && !fits_cap(big_endian_word(data + 16), big_endian_word(data + 20), why)) {
        return false;
    }
    size_t at = kSignatureBytes;
    while (size - at >= kChunkFrameBytes) {
        uint32_t length = big_endian_word(data + at);
        if (length > size - at - kChunkFrameBytes) {
            why = "truncated PNG: a chunk claims " + std::to_string(length) + " bytes, more than the file holds";
            return false;
        }
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += kChunkFrameBytes + length;
    }
    why = "truncated PNG: the file ends before IEND";
    return false;
}

// Sixteen-bit samples (IHDR's bit depth) stored with Adam7 interlacing (its interlace method).
bool is_interlaced_16_bit(const unsigned char* data, size_t size) {
    return has_ihdr(data, size) && data[24] == 16 && data[28] == 1;
}

// The byte order that lands as 0xAARRGGBB in a native 32-bit word.
constexpr png_uint_32 native_argb_format() {
    return std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
}

}  // namespace

std::optional<Picture> read_png_simplified(const unsigned char* data, size_t size, std::string& why) {
    PngImage png;
    png_image& image = png.get();
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        why = "bad PNG header: " + png.message();
        return std::nullopt;
    }
    if (!fits_cap(image.width, image.height, why)) return std::nullopt;

    // Sixteen-bit samples without colour-space chunks are sRGB like every other PNG, not linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    image.format = native_argb_format();
    std::optional<Picture> picture = allocate_picture(image.width, image.height, why);
    if (!picture) return std::nullopt;
    if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr)) {
        why = "corrupt PNG: " + png.message();
        return std::nullopt;
    }
    return picture;
}

std::optional<Picture> decode_png(const unsigned char* data, size_t size, std::string& why, PngReader reader) {
    if (!chunks_fit(data, size, why)) return std::nullopt;
    if (reader == PngReader::Fitting) {
        reader = is_interlaced_16_bit(data, size) ? PngReader::RowByRow : PngReader::Simplified;
    }
    return reader == PngReader::RowByRow ? read_png_by_rows(data, size, why) : read_png_simplified(data, size, why);
}

}  // namespace engine::picture_formats
