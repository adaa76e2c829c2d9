#pragma once
// Reads the text of a map file.
//
// Only the first JSON value is read (white space before it is skipped, whatever
// follows it is ignored), and all of it is checked against RFC 8259, ignored
// members included, with one freedom: strings may hold raw control bytes, as
// older map files do. The value is a map when it is an object whose "data" is a
// list of one or more lists and whose "tileset" is present and not null; other
// members are ignored and the members may stand in any order. When a name
// appears more than once, its last value counts.
//
// The rows stream into TileRows as they are read: each row is gathered in one
// reused buffer and stored at exactly its length; no document is built. Nesting
// depth costs heap memory, never stack.
#include <cstdint>
#include <string>

#include "editor/tools/tile_rows.h"

namespace editor {

struct MapReadResult {
    enum class Kind {
        Map,     // rows and tileset hold the map
        NoMap,   // valid JSON without the shape of a map, whatever its rows hold
        Failed,  // not JSON, or a map whose rows hold a value that is not a 32-bit integer or need too much memory
    };
    Kind kind = Kind::Failed;
    TileRows rows;        // Map: the rows as read, one or more, each of any length
    std::string tileset;  // Map: a string's bytes, escapes decoded; any other value as its text, compacted
    std::string error;    // Failed: the reason, e.g. "not JSON: Invalid value at offset 0"
    size_t value_end = 0;  // the offset just past the first value; 0 when the text is not JSON
};

// The shape decides first: a value without the shape of a map is no map, whatever
// its rows hold. In one that has it, every value inside a row of "data" must be a
// whole number from -2147483648 to 2147483647, however it is written (7, -0, 1.0,
// 2e0); anything else (9999999999, 1.5, 1e10, "x", a nested list) fails the read,
// naming the first one's row and column, counted from 1, and the value, a number
// as the file writes it (cut to its first 60 bytes and "..." past 64). When the
// text is also not JSON, that failure is the one given.
//
// The bytes of strings are taken as they are: invalid UTF-8 is kept, not refused.
// A tileset that is no string keeps its text as the file writes it, without the
// white space outside its strings: {"n":[1E2,"x\n"]}.
//
// The rows may take at most `memory_limit` bytes while they are read (see
// map_memory.h for what counts). A map that needs more fails the read as "too
// large": from the row that would pass the limit on, rows are counted, not kept,
// so no more memory is taken and the reason names what the whole map needs.
MapReadResult read_map_json(const std::string& text, uint64_t memory_limit = UINT64_MAX);

}  // namespace editor
