// The map reader on any bytes: it must never crash, hang or leak, and what it
// reads as a map must write and read back unchanged. The same bytes, taken as a
// tileset name, must survive a write and a read.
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
    if (size <= 256) check_name_round_trip(text);
    return 0;
}
