// Files that must not decode: hostile headers, truncation, wrong content, and paths that are no
// picture file at all. Each gives no picture and a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/image/picture_decoder.h"
#include "expected_pixels.h"

namespace picture_test {
namespace {

struct BadPicture {
    const char* file;  // below tests/data/pictures/bad/
    const char* reason_part;  // a piece of the reason, where the reason is ours to word
};

void PrintTo(const BadPicture& c, std::ostream* out) { *out << "bad/" << c.file; }

const BadPicture kBadPictures[] = {
    {"huge_ihdr.png", "per side"},         // IHDR 65535 x 65535, correct CRC, IDAT cut off
    {"too_wide16385.png", "per side"},     // a valid picture one pixel wider than allowed
    {"over_256mb.png", "MB decoded"},      // 8193 x 8192 fits per side, not in bytes
    {"huge_header.jpg", "per side"},       // SOF claims 65500 x 65500
    {"ycck_over_256mb.jpg", "MB decoded"}, // four channels, 8193 x 8192: each side fits, the bytes do not
    {"chunk_2gib_idat.png", "more than the file holds"},  // IDAT claims almost 2 GiB in 53 bytes
    {"chunk_2gib_text.png", "more than the file holds"},  // the same for an ancillary chunk
    {"chunk_over_2gib.png", "PNG"},        // a length beyond 2^31 - 1
    {"truncated.png", "truncated PNG"},    // cut in the middle of IDAT
    {"truncated_header.png", "PNG"},       // cut inside IHDR
    {"no_image_data.png", "PNG"},          // IHDR then IEND
    {"bad_ihdr_crc.png", "PNG"},
    {"zero_width.png", "no pixels"},
    {"short_image_data.png", "PNG"},       // whole chunks, three of sixteen rows
    {"bad_zlib.png", "PNG"},
    {"truncated_interlaced16.png", "truncated PNG"},  // 16 bits per sample, interlaced, cut inside IDAT
    {"short_interlaced16.png", "PNG"},     // the same kind, whole chunks holding four of Adam7's seven passes
    {"interlaced16_over_256mb.png", "MB decoded"},
    {"truncated_baseline.jpg", "JPEG"},
    {"truncated_progressive.jpg", "JPEG"},
    {"baseline_cut_in_last_scan.jpg", "JPEG"},     // no end marker, and the scan's last bytes gone
    {"progressive_cut_in_last_scan.jpg", "JPEG"},
    {"progressive_cut_between_scans.jpg", "JPEG"}, // every scan whole but the last one, which is missing
    {"baseline_no_end_marker_then_bytes.jpg", "JPEG"},  // bytes that are no marker after the scan
    {"progressive_no_end_marker_then_bytes.jpg", "JPEG"},
    {"header_only.jpg", "JPEG"},           // every marker up to the first scan, no scan
    {"many_scans.jpg", "JPEG"},            // one progressive scan repeated 600 times
    {"garbage_after_soi.jpg", "JPEG"},     // a start-of-image marker, then zeros
    {"text.png", "neither a PNG nor a JPEG"},
    {"empty.png", "empty file"},
    {"", "folder"},                        // the folder bad/ itself
    {"missing.png", "cannot open"},
};

class BadPictures : public testing::TestWithParam<BadPicture> {};

TEST_P(BadPictures, GiveNoPictureAndSayWhy) {
    std::string why;
    std::optional<engine::Picture> picture =
        engine::decode_picture_file(picture_path(std::string("bad/") + GetParam().file), &why);
    EXPECT_FALSE(picture);
    EXPECT_NE(why.find(GetParam().reason_part), std::string::npos) << "reason: " << why;
}

INSTANTIATE_TEST_SUITE_P(Files, BadPictures, testing::ValuesIn(kBadPictures), [](const auto& info) {
    return std::string(info.param.file).empty() ? std::string("folder") : test_name(info.param.file);
});

TEST(BadPictures, MemoryBytesAreJudgedLikeTheFile) {
    std::ifstream file(picture_path("bad/huge_ihdr.png"), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::string why;
    EXPECT_FALSE(engine::decode_picture(bytes.data(), bytes.size(), &why));
    EXPECT_NE(why.find("per side"), std::string::npos) << why;
    EXPECT_FALSE(engine::decode_picture(bytes.data(), 0, &why));
    EXPECT_FALSE(engine::decode_picture(bytes.data(), 5, &why));  // shorter than the signature
}

TEST(BadPictures, DevicesAndPipesAreRefusedWithoutWaitingOnThem) {
    std::string why;
    EXPECT_FALSE(engine::decode_picture_file("/dev/zero", &why));
    EXPECT_EQ(why, "not a regular file");

    // Opening a pipe for reading blocks until a writer comes, unless the reader takes care.
    std::string pipe_path = testing::TempDir() + "picture_pipe_" + std::to_string(::getpid()) + ".png";
    ASSERT_EQ(::mkfifo(pipe_path.c_str(), 0600), 0);
    EXPECT_FALSE(engine::decode_picture_file(pipe_path, &why));
    EXPECT_EQ(why, "not a regular file");
    ::unlink(pipe_path.c_str());
}

TEST(PictureCap, AllowsExactlyTheWidestSide) {
    std::string why;
    std::optional<engine::Picture> picture = engine::decode_picture_file(picture_path("widest16384.png"), &why);
    ASSERT_TRUE(picture) << why;
    EXPECT_EQ(picture->width, engine::kMaxPictureSide);
    EXPECT_EQ(picture->height, 1);
    EXPECT_EQ(picture->at(0, 0), 0xFF000000u);
    EXPECT_EQ(picture->at(16383, 0), 0xFFFFFFFFu);
}

TEST(BadPictures, WhyMayBeLeftOut) {
    EXPECT_FALSE(engine::decode_picture_file(picture_path("bad/truncated.png")));
    EXPECT_FALSE(engine::decode_picture_file(picture_path("bad/missing.png")));
}

}  // namespace
}  // namespace picture_test
