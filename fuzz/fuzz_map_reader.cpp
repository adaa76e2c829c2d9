// The map reader on any bytes: it must never crash, hang or leak, and what it
// reads as a map must write and read back unchanged. Read within a small memory
// limit, the bytes give the same answer, but for a map, which may be too large.
// The same bytes, taken as a tileset name, must survive a write and a read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/files/format/map_json_reader.h"
#include "editor/files/format/map_json_writer.h"

namespace {

using editor::MapReadResult;

void check_map_round_trip(const MapReadResult& read) {
    const MapReadResult again = editor::read_map_json(editor::map_to_json(read.rows, read.tileset));
    if (again.kind != MapReadResult::Kind::Map || again.rows != read.rows || again.tileset != read.tileset) {
        __builtin_trap();
    }
}

void check_within_a_limit(const std::string& text, const MapReadResult& read) {
    const MapReadResult limited = editor::read_map_json(text, 200);
    if (limited.value_end != read.value_end) __builtin_trap();
    const bool too_large = read.kind == MapReadResult::Kind::Map && limited.kind == MapReadResult::Kind::Failed &&
                           limited.error.rfind("too large: ", 0) == 0 && limited.rows.empty();
    const bool same = limited.kind == read.kind && limited.error == read.error && limited.rows == read.rows &&
                      limited.tileset == read.tileset;
    if (!too_large && !same) __builtin_trap();
}

void check_name_round_trip(const std::string& name) {
    const MapReadResult read = editor::read_map_json(editor::map_to_json({{1, -2}}, name));
    if (read.kind != MapReadResult::Kind::Map || read.tileset != name) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const MapReadResult read = editor::read_map_json(text);
    const bool failed = read.kind == MapReadResult::Kind::Failed;
    if (failed == read.error.empty()) __builtin_trap();  // a failure always says why, nothing else does
    if (read.kind == MapReadResult::Kind::Map) check_map_round_trip(read);
    check_within_a_limit(text, read);
    if (size <= 256) check_name_round_trip(text);
    return 0;
}
