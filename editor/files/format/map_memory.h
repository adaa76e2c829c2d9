#pragma once
// The memory that the rows of a map take while they are read, held to a limit.
//
// Counted: each kept row's block of ids, and the list of rows with the room it
// keeps to grow (while it moves to a larger block, both blocks). A row counts at
// least as many ids as row 0 holds: the editor shows every row as long as row 0,
// and its tools may write any cell there, so a file of one long row and many
// short ones needs the memory of the whole rectangle.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "editor/tools/tile_rows.h"

namespace editor {

// The heap block that holds `ids` ids, the allocator's own bytes included: 16-byte
// steps of at least 32 bytes; none for no ids.
constexpr uint64_t id_block_bytes(uint64_t ids) {
    return ids == 0 ? 0 : std::max<uint64_t>(32, (ids * sizeof(int32_t) + 8 + 15) / 16 * 16);
}

class MapMemory {
public:
    explicit MapMemory(uint64_t limit) : limit_(limit) {}

    uint64_t limit() const { return limit_; }
    uint64_t taken() const { return ids_bytes_ + list_bytes_; }
    // What the row being read may still take.
    uint64_t left() const { return taken() < limit_ ? limit_ - taken() : 0; }

    // Takes a row of `ids` ids into a list of `rows` rows with room for `room`,
    // while the buffer of the row being read holds `buffer_bytes`, the rows having
    // `width` ids each; false, taking nothing, when that would pass the limit.
    bool take_row(uint64_t ids, uint64_t width, uint64_t rows, uint64_t room, uint64_t buffer_bytes) {
        const uint64_t block = id_block_bytes(std::max(ids, width));
        const uint64_t list_now = room * sizeof(TileRow);
        const bool grows = rows == room;  // the list moves to a block twice as large
        const uint64_t list_after = grows ? std::max<uint64_t>(1, 2 * room) * sizeof(TileRow) : list_now;
        const uint64_t need = ids_bytes_ + block + list_after + (grows ? list_now : 0) + buffer_bytes;
        if (need > limit_) return false;
        ids_bytes_ += block;
        list_bytes_ = list_after;
        return true;
    }

    // Counts the `rows`-th row, of `ids` ids, whatever the limit: what a map
    // that passed it would need.
    void count_row(uint64_t ids, uint64_t width, uint64_t rows) {
        ids_bytes_ += id_block_bytes(std::max(ids, width));
        list_bytes_ = std::max(list_bytes_, std::bit_ceil(rows) * sizeof(TileRow));
    }

    void clear() { ids_bytes_ = list_bytes_ = 0; }

private:
    uint64_t limit_;
    uint64_t ids_bytes_ = 0;
    uint64_t list_bytes_ = 0;
};

// The refusal of a map whose rows need `need` bytes, more than `limit`: "too
// large: the map needs about 18000 MB of memory; 8000 MB can be spared for it"
// (MB of 2^20 bytes).
inline std::string too_large_reason(uint64_t need, uint64_t limit) {
    constexpr uint64_t kMB = uint64_t{1} << 20;
    return "too large: the map needs about " + std::to_string((need + kMB - 1) / kMB) + " MB of memory; " +
           std::to_string(limit / kMB) + " MB can be spared for it";
}

}  // namespace editor
