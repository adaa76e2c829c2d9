// JPEG through TurboJPEG: the header is read first, the cap checked, and only then are the
// pixels decoded, straight into the picture's 0xAARRGGBB words with alpha 0xFF.
#include <turbojpeg.h>

#include <bit>
#include <new>

#include "engine/image/picture_formats.h"

namespace engine::picture_formats {
namespace {

class Decompressor {
public:
    Decompressor() : handle_(tjInitDecompress()) {}
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    ~Decompressor() {
        if (handle_) tjDestroy(handle_);
    }
    tjhandle get() const { return handle_; }
    std::string message() const { return tjGetErrorStr2(handle_); }

private:
    tjhandle handle_;
};

// The byte order that lands as 0xAARRGGBB in a native 32-bit word.
constexpr TJPF native_argb_format() {
    return std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
}

// Any warning stops the decoding: a truncated or damaged stream is refused, not patched with grey.
// The scan limit keeps a progressive stream of endless scans from running for minutes.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

}  // namespace

std::optional<Picture> decode_jpeg(const unsigned char* data, size_t size, std::string& why) {
    Decompressor decompressor;
    if (!decompressor.get()) {
        why = "cannot start the JPEG decoder";
        return std::nullopt;
    }
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decompressor.get(), data, static_cast<unsigned long>(size), &width, &height,
                            &subsampling, &colorspace) != 0) {
        why = "bad JPEG header: " + decompressor.message();
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        why = "JPEG header gives no size";
        return std::nullopt;
    }
    if (!fits_cap(static_cast<unsigned>(width), static_cast<unsigned>(height), why)) return std::nullopt;
    Picture picture;
    try {
        picture.pixels.resize(static_cast<size_t>(width) * height);
    } catch (const std::bad_alloc&) {
        why = "not enough memory for the picture";
        return std::nullopt;
    }
    if (tjDecompress2(decompressor.get(), data, static_cast<unsigned long>(size),
                      reinterpret_cast<unsigned char*>(picture.pixels.data()), width, 0, height,
                      native_argb_format(), kDecodeFlags) != 0) {
        why = "corrupt JPEG: " + decompressor.message();
        return std::nullopt;
    }
    picture.width = width;
    picture.height = height;
    return picture;
}

}  // namespace engine::picture_formats
