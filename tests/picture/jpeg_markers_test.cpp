// Whether a JPEG lacks its end marker alone, told from its markers: files put together segment by
// segment, with scan data that only has to look like scan data (the decoder judges the rest).
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/image/jpeg_markers.h"

namespace picture_test {
namespace {

using Bytes = std::vector<unsigned char>;

// Builds one marker segment: 0xFF, the marker, then a big-endian length that counts its own two
// bytes plus the body, so a two-byte body gives FF m 00 04.
Bytes segment(unsigned char marker, std::initializer_list<unsigned char> body) {
    const size_t length = body.size() + 2;
    Bytes bytes = {0xFF, marker, static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
    bytes.insert(bytes.end(), body);
    return bytes;
}

// A frame 8 x 8 with components 1 to `components`.
Bytes frame(unsigned char marker, unsigned char components) {
    // Frame body: precision 8, height 0x0008, width 0x0008, then the component count; three
    // components make 6 + 9 = 15 bytes and a length byte of 17.
    Bytes body = {8, 0, 8, 0, 8, components};
    // Each component gets its id c, sampling factors 1 x 1 (0x11) and quantiser table 0.
    for (unsigned char c = 1; c <= components; ++c) body.insert(body.end(), {c, 0x11, 0});
    Bytes bytes = {0xFF, marker, 0, static_cast<unsigned char>(body.size() + 2)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A scan of one component over coefficients first..last, down to bit `low_bit`, then its data.
Bytes scan(unsigned char component, unsigned char first, unsigned char last, unsigned char low_bit,
           std::initializer_list<unsigned char> data = {0x12, 0x34}) {
    // Scan header for one component with table selector 0; the data goes after the segment,
    // outside its counted length, as entropy-coded data follows a start-of-scan.
    Bytes bytes = segment(0xDA, {1, component, 0, first, last, low_bit});
    bytes.insert(bytes.end(), data);
    return bytes;
}

Bytes file(std::initializer_list<Bytes> parts) {
    // Every file opens with the start-of-image marker and never gets an end marker here, so the
    // cases that expect one append kEnd themselves.
    Bytes bytes = {0xFF, 0xD8};
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// One file and whether only_end_marker_missing must report true for it.
struct Case {
    const char* name;
    Bytes bytes;
    bool only_end_marker_missing;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Huffman table segment: class and id 0, one code of length one, all other lengths empty, and its
// single symbol 0.
const Bytes kTable = segment(0xC4, {0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const Bytes kEnd = {0xFF, 0xD9};

const Case kCases[] = {
    {"SequentialScanEndsTheFile", file({frame(0xC0, 1), kTable, scan(1, 0, 63, 0)}), true},
    {"StuffedBytesRestartsAndFillInTheData",
     file({frame(0xC0, 1), scan(1, 0, 63, 0, {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0xFF, 0xFF, 0x00, 0x78})}),
     true},
    {"ACommentAfterTheScan", file({frame(0xC0, 1), scan(1, 0, 63, 0), segment(0xFE, {'h', 'i'})}), true},
    {"EndMarkerPresent", file({frame(0xC0, 1), scan(1, 0, 63, 0), kEnd}), false},
    {"BytesAfterTheEndMarker", file({frame(0xC0, 1), scan(1, 0, 63, 0), kEnd, {1, 2, 3}}), false},
    {"NoScan", file({frame(0xC0, 1), kTable}), false},
    {"NoFrame", file({kTable, scan(1, 0, 63, 0)}), false},
    {"ScanOfAComponentTheFrameLacks", file({frame(0xC0, 1), scan(2, 0, 63, 0)}), false},
    {"OneOfThreeComponentsScanned", file({frame(0xC0, 3), scan(1, 0, 63, 0), scan(2, 0, 63, 0)}), false},
    {"ThreeComponentsScannedOneByOne",
     file({frame(0xC0, 3), scan(1, 0, 63, 0), scan(2, 0, 63, 0), scan(3, 0, 63, 0)}), true},
    {"CutInsideASegment", [] {
         Bytes bytes = file({frame(0xC0, 1), scan(1, 0, 63, 0), kTable});
         // Dropping three bytes leaves the table segment shorter than its length field claims.
         bytes.resize(bytes.size() - 3);
         return bytes;
     }(), false},
    {"CutInsideAMarker", file({frame(0xC0, 1), scan(1, 0, 63, 0), segment(0xFE, {'h', 'i'}), {0xFF}}), false},
    // Fill bytes may stand before the end marker: whether the data before them is whole, the decoder tells.
    {"FillBytesEndTheData", file({frame(0xC0, 1), scan(1, 0, 63, 0, {0x12}), {0xFF, 0xFF}}), true},
    {"ProgressiveWithEveryCoefficientToItsLastBit",
     file({frame(0xC2, 1), scan(1, 0, 0, 1), scan(1, 1, 63, 1), scan(1, 0, 0, 0x10), scan(1, 1, 63, 0x10)}), true},
    {"ProgressiveLackingTheLastBitOfSomeCoefficients",
     file({frame(0xC2, 1), scan(1, 0, 0, 1), scan(1, 1, 63, 1), scan(1, 0, 0, 0x10), scan(1, 1, 5, 0x10)}), false},
    {"ProgressiveLackingSomeCoefficients", file({frame(0xC2, 1), scan(1, 0, 0, 0), scan(1, 1, 62, 0)}), false},
    {"ProgressiveScanBeyondTheLastCoefficient", file({frame(0xC2, 1), scan(1, 0, 0, 0), scan(1, 1, 64, 0)}), false},
};

class OnlyEndMarkerMissing : public testing::TestWithParam<Case> {};

TEST_P(OnlyEndMarkerMissing, IsToldFromTheMarkers) {
    const Bytes& bytes = GetParam().bytes;
    EXPECT_EQ(engine::picture_formats::only_end_marker_missing(bytes.data(), bytes.size()),
              GetParam().only_end_marker_missing);
}

// Case names become test names, so each must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, OnlyEndMarkerMissing, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace picture_test
