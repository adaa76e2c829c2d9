#pragma once
// The map a text holds, read by simdjson's on-demand API and the plain rules of
// the map file, written apart from the editor's reader so the two can be compared.
#include <optional>
#include <string>

#include "editor/files/format/map_json_reader.h"

namespace fuzz_support {

struct SimdjsonMap {
    editor::MapReadResult::Kind kind = editor::MapReadResult::Kind::NoMap;
    std::string error;  // Failed: the message of the map's first refused id
    editor::TileRows rows;
    std::string tileset;  // a string's bytes, or the value's text minified by simdjson
    bool tileset_is_string = false;
};

// `text` is one value that simdjson's DOM parser accepts. Nothing when the
// on-demand walk reports an error.
std::optional<SimdjsonMap> read_map_with_simdjson(const std::string& text);

// A whole number within 32 bits however the token writes it, found by moving
// the decimal point within the digits.
std::optional<int32_t> whole_id(std::string_view number);

}  // namespace fuzz_support
