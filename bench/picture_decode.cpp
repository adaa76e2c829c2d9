// Decoding speed: the hostile pictures of tests/data/pictures/bad (each must be answered at once,
// without the memory it claims), and good PNG and JPEG pictures up to the largest the cap allows:
// among them interlaced 16-bit PNGs (libpng's row-by-row reader) and progressive JPEGs without
// their end marker (decoded from a copy with the marker put back).
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image/picture_decoder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Resolved from this source file's compile-time path (`__FILE__`), two folders up to the folder
// that holds tests, so the hostile cases are found only while that path still exists.
std::filesystem::path bad_pictures_folder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "pictures" / "bad";
}

// Reads the whole file; a file that cannot be opened gives empty bytes rather than an error. The
// extra parentheses keep the line from parsing as a function declaration.
Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// `ru_maxrss` is this process's highest resident size so far, in KiB on Linux. It never falls, so
// a case shows growth only when it goes above every earlier peak.
long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A picture with smooth gradients and some detail, as tilesets have.
std::vector<uint8_t> rgba_pixels(int side) {
    // Four bytes per pixel, row after row; the size is computed in `size_t`.
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * side + x) * 4];
            // Red rises with x and green with y: at side 256, x = 128 gives 127. Blue is a 6-bit
            // pattern, and alpha alternates 255 and 128 in 16-pixel checkers.
            p[0] = static_cast<uint8_t>(x * 255 / side);
            p[1] = static_cast<uint8_t>(y * 255 / side);
            p[2] = static_cast<uint8_t>((x ^ y) & 0x3F);
            p[3] = static_cast<uint8_t>((x / 16 + y / 16) % 2 ? 255 : 128);
        }
    }
    return pixels;
}

Bytes encode_png(int side) {
    std::vector<uint8_t> pixels = rgba_pixels(side);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = side;
    image.height = side;
    image.format = PNG_FORMAT_RGBA;
    // The first call, with no buffer, only reports the size needed; the second writes into a
    // buffer of that size, and the resize keeps the bytes actually written.
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
    png.resize(size);
    return png;
}

// libpng's write callback: each chunk is appended to the `Bytes` given as the io pointer.
void append_bytes(png_structp png, png_bytep data, size_t count) {
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + count);
}

// Sixteen bits per sample (each 8-bit value repeated), Adam7-interlaced: the row-by-row reader's pictures.
Bytes encode_png_16_interlaced(int side) {
    const std::vector<uint8_t> pixels = rgba_pixels(side);
    std::vector<uint8_t> wide(pixels.size() * 2);
    // Both bytes of each 16-bit sample get the 8-bit value, so 0xAB becomes 0xABAB.
    for (size_t i = 0; i < pixels.size(); ++i) wide[2 * i] = wide[2 * i + 1] = pixels[i];
    std::vector<png_bytep> rows(side);
    // Each row is side × 4 samples × 2 bytes long.
    for (int y = 0; y < side; ++y) rows[y] = &wide[static_cast<size_t>(y) * side * 8];
    Bytes png;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    // A libpng error jumps back here with a nonzero value and skips the writing; the bytes
    // appended before it are still returned.
    if (setjmp(png_jmpbuf(writer)) == 0) {
        png_set_write_fn(writer, &png, append_bytes, nullptr);
        png_set_IHDR(writer, info, side, side, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(writer, info);
        png_write_image(writer, rows.data());
        png_write_end(writer, nullptr);
    }
    png_destroy_write_struct(&writer, &info);
    return png;
}

// With TJPF_CMYK the four bytes are taken as inks and the file is written as YCCK.
Bytes encode_jpeg(int side, bool progressive, TJPF format = TJPF_RGBA) {
    std::vector<uint8_t> pixels = rgba_pixels(side);
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // 4:2:0 chroma subsampling at quality 90; a pitch of 0 means the rows are tightly packed.
    // TurboJPEG allocates the output, which `tjFree` releases after the copy.
    tjCompress2(encoder, pixels.data(), side, 0, side, format, &jpeg, &size, TJSAMP_420, 90,
                progressive ? TJFLAG_PROGRESSIVE : 0);
    Bytes bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return bytes;
}

// An outcome other than `expect_picture` marks the case as failed, and the loop still runs to its
// end.
void decode(benchmark::State& state, const Bytes& bytes, bool expect_picture) {
    for (auto _ : state) {
        std::optional<engine::Picture> picture = engine::decode_picture(bytes.data(), bytes.size());
        if (picture.has_value() != expect_picture) state.SkipWithError("unexpected outcome");
        benchmark::DoNotOptimize(picture);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Registered first, so that the growth of the peak resident size belongs to them alone.
void register_hostile_pictures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(bad_pictures_folder())) files.push_back(entry.path());
    // Sorted so that the cases, and so the order in which their peaks build up, do not depend on
    // the directory's order.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        benchmark::RegisterBenchmark(("Hostile/" + file.filename().string()).c_str(),
                                     [bytes = read_bytes(file)](benchmark::State& state) {
                                         long peak_before = peak_rss_kb();
                                         decode(state, bytes, false);
                                         state.counters["peak_rss_growth_kb"] =
                                             static_cast<double>(peak_rss_kb() - peak_before);
                                     });
    }
}

void register_good_pictures() {
    // At side 8192 the RGBA pixels alone take 256 MiB.
    for (int side : {256, 1024, 4096, 8192}) {
        std::string size = std::to_string(side);
        benchmark::RegisterBenchmark(("Png/" + size).c_str(), [side](benchmark::State& state) {
            // The picture is encoded before the timing loop starts, so only decoding is timed.
            decode(state, encode_png(side), true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Png16Interlaced/" + size).c_str(), [side](benchmark::State& state) {
            decode(state, encode_png_16_interlaced(side), true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JpegBaseline/" + size).c_str(), [side](benchmark::State& state) {
            decode(state, encode_jpeg(side, false), true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JpegProgressive/" + size).c_str(), [side](benchmark::State& state) {
            decode(state, encode_jpeg(side, true), true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JpegProgressiveNoEndMarker/" + size).c_str(), [side](benchmark::State& state) {
            Bytes jpeg = encode_jpeg(side, true);
            // Cutting the last two bytes removes the JPEG end-of-image marker.
            jpeg.resize(jpeg.size() - 2);
            decode(state, jpeg, true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JpegCmyk/" + size).c_str(), [side](benchmark::State& state) {
            decode(state, encode_jpeg(side, false, TJPF_CMYK), true);
        })->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

// The cases are registered before `Initialize`, so command-line filters apply to them; hostile
// pictures come first, while the process's peak is still low.
int main(int argc, char** argv) {
    register_hostile_pictures();
    register_good_pictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
