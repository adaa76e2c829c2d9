#include "engine/image/jpeg_markers.h"

#include <cstdint>
#include <cstring>

namespace engine::picture_formats {
namespace {

constexpr unsigned char kStartOfScan = 0xDA, kEndOfImage = 0xD9, kAdobe = 0xEE;

struct Segment {
    unsigned char marker = 0;
    const unsigned char* body = nullptr;  // the bytes after the length field
    size_t length = 0;                    // of the body
};

bool stands_alone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);  // TEM, restarts, start and end of image
}

// The segments of a file from the one after the start-of-image marker on.
class Segments {
public:
    Segments(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    // The next segment; false where the bytes end or hold no whole segment.
    bool next(Segment& segment) {
        if (at_ >= size_ || data_[at_] != 0xFF) return false;
        while (at_ < size_ && data_[at_] == 0xFF) ++at_;  // fill bytes
        if (at_ >= size_ || data_[at_] == 0x00) return cut();
        segment = {data_[at_++], nullptr, 0};
        if (stands_alone(segment.marker)) return true;
        if (size_ - at_ < 2) return cut();
        const size_t length = size_t{data_[at_]} << 8 | data_[at_ + 1];
        if (length < 2 || length - 2 > size_ - at_ - 2) return cut();
        segment.body = data_ + at_ + 2;
        segment.length = length - 2;
        at_ += length;
        return true;
    }

    // Past the coded data of the scan whose header came last, up to the next marker or the end.
    void skip_scan_data() {
        while (at_ < size_) {
            const auto* mark = static_cast<const unsigned char*>(std::memchr(data_ + at_, 0xFF, size_ - at_));
            if (!mark || mark + 1 == data_ + size_) break;
            at_ = static_cast<size_t>(mark - data_);
            size_t after = at_ + 1;
            while (after < size_ && data_[after] == 0xFF) ++after;  // fill bytes
            if (after == size_) break;
            if (data_[after] != 0x00 && (data_[after] < 0xD0 || data_[after] > 0xD7)) return;  // a marker
            at_ = after + 1;  // a stuffed 0xFF in the data, or a restart marker
        }
        at_ = size_;
    }

    // The bytes ended between two segments or inside a scan's coded data, not inside a segment.
    bool ended_cleanly() const { return at_ == size_ && !cut_; }

private:
    bool cut() {
        cut_ = true;
        return false;
    }

    const unsigned char* data_;
    size_t size_;
    size_t at_ = 2;  // past the start-of-image marker
    bool cut_ = false;
};

bool is_start_of_frame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Which coefficients of each component the scans so far have sent down to their last bit.
class Coverage {
public:
    bool add_frame(const Segment& frame) {
        if (frame.length < 6) return false;
        components_ = frame.body[5];
        if (components_ == 0 || components_ > kMaxComponents || frame.length < 6 + 3 * components_) return false;
        for (size_t c = 0; c < components_; ++c) ids_[c] = frame.body[6 + 3 * c];
        progressive_ = (frame.marker & 0x03) == 0x02;  // SOF2, SOF6, SOF10, SOF14
        return true;
    }

    bool add_scan(const Segment& scan) {
        if (components_ == 0 || scan.length < 1) return false;
        const size_t count = scan.body[0];
        if (count == 0 || scan.length < 1 + 2 * count + 3) return false;
        const unsigned first = scan.body[1 + 2 * count], last = scan.body[2 + 2 * count];
        const unsigned low_bit = scan.body[3 + 2 * count] & 0x0F;
        if (first > last || last > 63) return false;
        uint64_t sent = ~uint64_t{0};
        if (progressive_) sent = low_bit != 0 ? 0 : (~uint64_t{0} >> (63 - last)) & (~uint64_t{0} << first);
        for (size_t i = 0; i < count; ++i) {
            const size_t c = index_of(scan.body[1 + 2 * i]);
            if (c == components_) return false;
            full_[c] |= sent;
        }
        return true;
    }

    bool complete() const {
        for (size_t c = 0; c < components_; ++c) {
            if (full_[c] != ~uint64_t{0}) return false;
        }
        return components_ > 0;
    }

private:
    static constexpr size_t kMaxComponents = 10;  // as many as the decoder takes

    size_t index_of(unsigned char id) const {
        size_t c = 0;
        while (c < components_ && ids_[c] != id) ++c;
        return c;
    }

    size_t components_ = 0;
    bool progressive_ = false;
    unsigned char ids_[kMaxComponents] = {};
    uint64_t full_[kMaxComponents] = {};
};

}  // namespace

bool has_adobe_marker(const unsigned char* data, size_t size) {
    Segments segments(data, size);
    Segment segment;
    while (segments.next(segment)) {
        if (segment.marker == kStartOfScan || segment.marker == kEndOfImage) return false;
        if (segment.marker == kAdobe && segment.length >= 12 && std::memcmp(segment.body, "Adobe", 5) == 0) return true;
    }
    return false;
}

bool only_end_marker_missing(const unsigned char* data, size_t size) {
    Segments segments(data, size);
    Segment segment;
    Coverage coverage;
    while (segments.next(segment)) {
        if (segment.marker == kEndOfImage) return false;
        if (is_start_of_frame(segment.marker) && !coverage.add_frame(segment)) return false;
        if (segment.marker == kStartOfScan) {
            if (!coverage.add_scan(segment)) return false;
            segments.skip_scan_data();
        }
    }
    return segments.ended_cleanly() && coverage.complete();
}

}  // namespace engine::picture_formats
