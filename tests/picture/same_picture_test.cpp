// One picture stored two ways decodes to the same pixels: a 16-bit PNG interlaced and plain, a
// JPEG with and without its end marker, and every PNG through either of libpng's readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image/picture_decoder.h"
#include "engine/image/picture_formats.h"
#include "expected_pixels.h"

namespace picture_test {
namespace {

using engine::picture_formats::PngReader;

void expect_same_pixels(const engine::Picture& reference, const engine::Picture& picture) {
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            ASSERT_EQ(picture.at(x, y), reference.at(x, y)) << "at " << x << "," << y;
        }
    }
}

struct SamePicture {
    const char* reference;  // the plain way of storing the picture
    const char* file;
};

void PrintTo(const SamePicture& c, std::ostream* out) { *out << c.file; }

const SamePicture kSamePictures[] = {
    // Sixteen bits per sample, interlaced: every colour type, with tRNS, and in linear light (gAMA 1.0).
    {"grey16.png", "grey16_interlaced.png"},
    {"grey_alpha16.png", "grey_alpha16_interlaced.png"},
    {"rgb16.png", "rgb16_interlaced.png"},
    {"rgba16.png", "rgba16_interlaced.png"},
    {"grey16_trns.png", "grey16_trns_interlaced.png"},
    {"rgb16_trns.png", "rgb16_trns_interlaced.png"},
    {"rgba16_linear.png", "rgba16_linear_interlaced.png"},
    {"stripes16.png", "stripes16_interlaced.png"},
    // JPEGs whose data is whole but whose end marker is missing, or followed by other bytes.
    {"textured_baseline.jpg", "textured_baseline_no_end_marker.jpg"},
    {"textured_progressive.jpg", "textured_progressive_no_end_marker.jpg"},
    {"textured_baseline.jpg", "textured_baseline_bytes_after_end.jpg"},
};

class SamePictures : public testing::TestWithParam<SamePicture> {};

TEST_P(SamePictures, DecodeToTheReferencePixels) {
    std::string why;
    std::optional<engine::Picture> reference = engine::decode_picture_file(picture_path(GetParam().reference), &why);
    ASSERT_TRUE(reference) << why;
    std::optional<engine::Picture> picture = engine::decode_picture_file(picture_path(GetParam().file), &why);
    ASSERT_TRUE(picture) << why;
    expect_same_pixels(*reference, *picture);
}

INSTANTIATE_TEST_SUITE_P(Files, SamePictures, testing::ValuesIn(kSamePictures),
                         [](const auto& info) { return test_name(info.param.file); });

using Bytes = std::vector<unsigned char>;

Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Every PNG of a folder (told by content: the bad ones include files that only carry the name).
std::vector<std::filesystem::path> pngs_in(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(picture_path(folder))) {
        if (!entry.is_regular_file()) continue;
        const Bytes bytes = read_bytes(entry.path());
        using engine::picture_formats::Format;
        if (engine::picture_formats::detect_format(bytes.data(), bytes.size()) == Format::Png) {
            files.push_back(entry.path());
        }
    }
    return files;
}

bool is_interlaced_16_bit(const Bytes& png) { return png.size() > 28 && png[24] == 16 && png[28] == 1; }

// The simplified reader is the reference for every picture but the interlaced 16-bit ones, whose
// rows it loses (the table above holds those against their plain twins).
TEST(PngReaders, BothGiveThePixelsOfEveryGoodPng) {
    int compared = 0;
    for (const std::filesystem::path& file : pngs_in("")) {
        const Bytes bytes = read_bytes(file);
        if (is_interlaced_16_bit(bytes)) continue;
        std::string why;
        std::optional<engine::Picture> simplified =
            engine::picture_formats::decode_png(bytes.data(), bytes.size(), why, PngReader::Simplified);
        ASSERT_TRUE(simplified) << file << ": " << why;
        std::optional<engine::Picture> by_rows =
            engine::picture_formats::decode_png(bytes.data(), bytes.size(), why, PngReader::RowByRow);
        ASSERT_TRUE(by_rows) << file << ": " << why;
        SCOPED_TRACE(file.filename().string());
        expect_same_pixels(*simplified, *by_rows);
        ++compared;
    }
    EXPECT_GE(compared, 15);
}

TEST(PngReaders, BothRefuseEveryBadPng) {
    int refused = 0;
    for (const std::filesystem::path& file : pngs_in("bad")) {
        const Bytes bytes = read_bytes(file);
        for (PngReader reader : {PngReader::Simplified, PngReader::RowByRow}) {
            std::string why;
            EXPECT_FALSE(engine::picture_formats::decode_png(bytes.data(), bytes.size(), why, reader)) << file;
            EXPECT_FALSE(why.empty()) << file;
        }
        ++refused;
    }
    EXPECT_GE(refused, 15);
}

}  // namespace
}  // namespace picture_test
