// PNG through libpng's row-by-row reader, converted exactly as the simplified reader converts:
// palette and tRNS expanded, grey made RGB, 16-bit samples scaled to 8 bits with rounding, gamma
// brought to sRGB (a file that states none is taken as sRGB), opaque alpha added where the file
// has none, the bytes ordered to land as 0xAARRGGBB in a native word.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/image/picture_formats.h"
#include "engine/image/png_readers.h"

namespace engine::picture_formats {
namespace {

// libpng's state for one picture, freed on every way out. A libpng error jumps back into the
// guarded step that was running (run_guarded) with libpng's message kept here.
struct RowReader {
    RowReader(const unsigned char* bytes, size_t byte_count);
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;
    ~RowReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    png_structp png = nullptr;
    png_infop info = nullptr;
    const unsigned char* data;
    size_t size;
    size_t at = 0;
    char message[200] = "corrupt PNG";
    int passes = 1;
    Picture* picture = nullptr;  // where the rows go
};

void read_bytes(png_structp png, png_bytep out, size_t count) {
    RowReader& reader = *static_cast<RowReader*>(png_get_io_ptr(png));
    if (count > reader.size - reader.at) png_error(png, "read beyond end of data");
    std::memcpy(out, reader.data + reader.at, count);
    reader.at += count;
}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    RowReader& reader = *static_cast<RowReader*>(png_get_error_ptr(png));
    std::snprintf(reader.message, sizeof reader.message, "%s", message);
    png_longjmp(png, 1);
}

// As in the simplified reader, warnings (benign errors among them) do not stop the decoding.
void on_warning(png_structp, png_const_charp) {}

RowReader::RowReader(const unsigned char* bytes, size_t byte_count) : data(bytes), size(byte_count) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, on_error, on_warning);
    if (png) info = png_create_info_struct(png);
    if (info) png_set_read_fn(png, this, read_bytes);
}

// Runs one step of libpng calls; false when libpng reported an error. Neither this function nor a
// step holds anything with a destructor, so the jump out of libpng skips none.
bool run_guarded(RowReader& reader, void (*step)(RowReader&)) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    step(reader);
    return true;
}

void read_header(RowReader& reader) {
    png_set_benign_errors(reader.png, 1);
    png_read_info(reader.png, reader.info);
}

// Past the header, only the chunks that change the pixels are read, as the simplified reader does.
void skip_unused_chunks(png_structp png) {
    static constexpr png_byte kUsed[] = {'b', 'K', 'G', 'D', 0, 'c', 'H', 'R', 'M', 0, 'g', 'A', 'M', 'A', 0,
                                         'i', 'C', 'C', 'P', 0, 's', 'B', 'I', 'T', 0, 's', 'R', 'G', 'B', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kUsed, sizeof kUsed / 5);
}

// The simplified reader's transformations for 8-bit sRGB output with alpha, in its order.
void set_conversions(RowReader& reader) {
    png_structp png = reader.png;
    const png_byte colour_type = png_get_color_type(png, reader.info);
    const bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, reader.info, PNG_INFO_tRNS);
    constexpr bool little_endian = std::endian::native == std::endian::little;
    png_set_expand(png);
    if (!(colour_type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);  // the file's gamma where it states none
    if (png_get_bit_depth(png, reader.info) == 16) png_set_scale_16(png);
    if (!has_alpha) png_set_add_alpha(png, 0xFF, little_endian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);  // the output's gamma
    if (little_endian) {
        png_set_bgr(png);
    } else if (has_alpha) {
        png_set_swap_alpha(png);
    }
    skip_unused_chunks(png);
    reader.passes = png_set_interlace_handling(png);
    png_read_update_info(png, reader.info);
}

// Each pass adds its pixels to rows that already hold the earlier passes' pixels.
void read_rows(RowReader& reader) {
    Picture& picture = *reader.picture;
    for (int pass = 0; pass < reader.passes; ++pass) {
        for (int y = 0; y < picture.height; ++y) {
            uint32_t* row = &picture.pixels[static_cast<size_t>(y) * picture.width];
            png_read_row(reader.png, reinterpret_cast<png_bytep>(row), nullptr);
        }
    }
}

}  // namespace

std::optional<Picture> read_png_by_rows(const unsigned char* data, size_t size, std::string& why) {
    RowReader reader(data, size);
    if (!reader.info) {
        why = "cannot start the PNG decoder";
        return std::nullopt;
    }
    if (!run_guarded(reader, read_header)) {
        why = std::string("bad PNG header: ") + reader.message;
        return std::nullopt;
    }
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (!fits_cap(width, height, why)) return std::nullopt;
    if (!run_guarded(reader, set_conversions)) {
        why = std::string("corrupt PNG: ") + reader.message;
        return std::nullopt;
    }
    // Every row libpng hands over is exactly one row of the picture's words.
    if (png_get_rowbytes(reader.png, reader.info) != size_t{width} * 4 ||
        png_get_bit_depth(reader.png, reader.info) != 8 || png_get_channels(reader.png, reader.info) != 4) {
        why = "corrupt PNG: unexpected row layout";
        return std::nullopt;
    }
    std::optional<Picture> picture = allocate_picture(width, height, why);
    if (!picture) return std::nullopt;
    reader.picture = &*picture;
    if (!run_guarded(reader, read_rows)) {
        why = std::string("corrupt PNG: ") + reader.message;
        return std::nullopt;
    }
    return picture;
}

}  // namespace engine::picture_formats
