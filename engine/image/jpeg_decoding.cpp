// JPEG through TurboJPEG: the header is read first, the cap checked, and only then are the
// pixels decoded, straight into the picture's 0xAARRGGBB words with alpha 0xFF.
#include <turbojpeg.h>

#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "engine/image/jpeg_markers.h"
#include "engine/image/picture_decoder.h"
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

// Four-channel pictures (CMYK, and YCCK, which the decoder turns into CMYK) come out as four ink
// bytes per pixel, the same size as the picture's ARGB words, so they are decoded into the
// picture's own buffer and turned into RGB there: the cap's four bytes per pixel hold for them too.
bool is_four_channel(int colorspace) { return colorspace == TJCS_CMYK || colorspace == TJCS_YCCK; }

uint8_t scaled(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Adobe's programs store the inks inverted (255 is no ink) and mark the file with the Adobe
// segment; every CMYK JPEG that carries the segment is read that way. A file without it holds the
// ink amounts as they are (0 is no ink). Red is what cyan and black leave of the light, and so on.
void cmyk_to_argb(Picture& picture, bool inverted) {
    const auto* ink = reinterpret_cast<const unsigned char*>(picture.pixels.data());
    for (uint32_t& pixel : picture.pixels) {
        const unsigned flip = inverted ? 0 : 255;
        const unsigned c = ink[0] ^ flip, m = ink[1] ^ flip, y = ink[2] ^ flip, k = ink[3] ^ flip;
        ink += 4;
        pixel = 0xFF000000u | uint32_t{scaled(c, k)} << 16 | uint32_t{scaled(m, k)} << 8 | scaled(y, k);
    }
}

// A file whose end marker alone is missing is decoded from a copy with the marker put back, so
// that the decoder does not warn of the end it lacks. It still warns, and the picture is refused,
// where the last scan's data is cut short or followed by bytes that are no marker. No copy where
// the file ends with the marker, nor where the file and its copy would hold more than the largest
// file read (so the copy never raises the memory a decoding may take): the file is decoded as it
// stands.
std::vector<unsigned char> with_end_marker_put_back(const unsigned char* data, size_t size) {
    const bool ends_with_marker = size >= 2 && data[size - 2] == 0xFF && data[size - 1] == 0xD9;
    if (ends_with_marker || 2 * (size + 2ull) > kMaxPictureFileBytes || !only_end_marker_missing(data, size)) {
        return {};
    }
    std::vector<unsigned char> completed;
    try {
        completed.resize(size + 2);
    } catch (const std::bad_alloc&) {
        return {};
    }
    std::memcpy(completed.data(), data, size);
    completed[size] = 0xFF;
    completed[size + 1] = 0xD9;
    return completed;
}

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
    std::optional<Picture> picture = allocate_picture(width, height, why);
    if (!picture) return std::nullopt;
    const std::vector<unsigned char> completed = with_end_marker_put_back(data, size);
    if (!completed.empty()) {
        data = completed.data();
        size = completed.size();
    }
    const bool cmyk = is_four_channel(colorspace);
    if (tjDecompress2(decompressor.get(), data, static_cast<unsigned long>(size),
                      reinterpret_cast<unsigned char*>(picture->pixels.data()), width, 0, height,
                      cmyk ? TJPF_CMYK : native_argb_format(), kDecodeFlags) != 0) {
        why = "corrupt JPEG: " + decompressor.message();
        return std::nullopt;
    }
    if (cmyk) cmyk_to_argb(*picture, has_adobe_marker(data, size));
    return picture;
}

}  // namespace engine::picture_formats
