#pragma once
// The row of a map being read: its ids gathered before the row is kept.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "editor/files/format/word_bytes.h"
#include "editor/tools/tile_rows.h"

namespace editor {

// The elements left in a row from `at` on: the commas before the row's closing
// bracket (or `end`), and one. Exact for a row of ids; a string or a list inside
// the row, which fails the read, may make it miscount.
inline size_t elements_left_in_row(const char* at, const char* end) {
    using namespace word_bytes;
    size_t commas = 0;
    for (; end - at >= 8; at += 8) {
        const uint64_t word = load(at);
        const uint64_t comma_bytes = bytes_equal(word, ',');
        const uint64_t closing = bytes_equal(word, ']');
        if (closing != 0) return commas + static_cast<size_t>(std::popcount(comma_bytes & ((closing & (0 - closing)) - 1))) + 1;
        commas += static_cast<size_t>(std::popcount(comma_bytes));
    }
    for (; at < end && *at != ']'; ++at) commas += *at == ',';
    return commas + 1;
}

// The row being read. Its room is kept from row to row, doubling as rows grow,
// and a finished row is copied out at exactly its length. A row that outgrows
// `kLongRow` ids is counted first and given one block of its length, which is
// then handed over as the row: a long row never stands in memory twice.
//
// Its memory may be held to a number of bytes, both blocks counted while it moves
// to a larger one. A row that would need more is `cut`: the buffer keeps its size
// and starts again from its first id, so the scan runs to the row's end without
// taking memory, and `count` still tells how many ids the row holds.
class RowBuffer {
public:
    static constexpr size_t kLongRow = size_t{1} << 20;

    void clear() {
        size_ = dropped_ = 0;
        fitted_ = cut_ = false;
    }
    size_t size() const { return size_; }
    size_t count() const { return dropped_ + size_; }
    bool cut() const { return cut_; }
    // Room for `count` more ids at the end, written before grow_by.
    int32_t* room(size_t count) {
        if (full_for(count)) grow_to(std::max(ids_.size() * 2, size_ + count), count);
        return ids_.data() + size_;
    }
    void grow_by(size_t count) { size_ += count; }
    void push_back(int32_t id) {
        *room(1) = id;
        ++size_;
    }

    bool full_for(size_t count) const { return size_ + count > ids_.size(); }
    // Room for `count` more ids where the rest of the row's text begins at `at`: a
    // long row gets room for all its ids at once.
    [[gnu::noinline]] void make_room(const char* at, const char* end, size_t count) {
        if (ids_.size() < kLongRow) return grow_to(std::max(ids_.size() * 2, size_ + count), count);
        grow_to(size_ + elements_left_in_row(at, end) + count, count);
        fitted_ = !cut_;
    }

    // Whether the row has a block of its own length, which `take` hands over.
    bool fitted() const { return fitted_; }
    // The finished row, at its length: a copy, or a fitted row's own block, which
    // leaves the buffer empty.
    TileRow take() {
        if (!fitted_) return TileRow(ids_.begin(), ids_.begin() + static_cast<std::ptrdiff_t>(size_));
        ids_.resize(size_);
        TileRow row = std::move(ids_);
        ids_ = {};
        clear();
        return row;
    }

    void limit_bytes(uint64_t bytes) { byte_limit_ = bytes; }
    uint64_t bytes() const { return uint64_t{ids_.capacity()} * sizeof(int32_t); }

private:
    [[gnu::noinline]] void grow_to(size_t wanted, size_t count) {
        const uint64_t asked = (uint64_t{ids_.size()} + wanted) * sizeof(int32_t);
        if (asked > byte_limit_) {
            cut_ = true;
            dropped_ += size_;
            size_ = 0;
            if (count <= ids_.size()) return;
            wanted = count;
        }
        ids_.resize(wanted);
    }

    std::vector<int32_t> ids_;
    size_t size_ = 0;
    size_t dropped_ = 0;  // ids of a cut row that were let go
    bool fitted_ = false;
    bool cut_ = false;
    uint64_t byte_limit_ = UINT64_MAX;
};

}  // namespace editor
