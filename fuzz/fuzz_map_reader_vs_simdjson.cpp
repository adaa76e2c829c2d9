// The map reader against simdjson on any bytes. Wherever simdjson takes a text
// as one whole value, the reader must take it too, as its first value; wherever
// the reader takes a first value, simdjson must take that value's text (made
// ready by prepare_json for what simdjson does not allow: raw control bytes in
// strings, lone surrogate escapes, invalid UTF-8, numbers beyond double), and
// both must read the same map, or no map, or refuse the same id with the same
// message. Only nesting deeper than simdjson's 1024 levels goes unchecked.
#include <cstddef>
#include <cstdint>
#include <string>

#include <simdjson.h>

#include "editor/files/format/map_json_reader.h"
#include "fuzz/prepared_json.h"
#include "fuzz/simdjson_map.h"

namespace {

using editor::MapReadResult;
using fuzz_support::PreparedJson;
using fuzz_support::SimdjsonMap;

void disagree() { __builtin_trap(); }

simdjson::error_code simdjson_check(const std::string& text) {
    static simdjson::dom::parser parser;
    simdjson::dom::element ignored;
    return parser.parse(simdjson::padded_string(text)).get(ignored);
}

bool only_space(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Whether simdjson takes the prepared value; false when it cannot tell (too deep).
bool simdjson_takes(const PreparedJson& prepared) {
    simdjson::error_code error = simdjson_check(prepared.text);
    if (error == simdjson::NUMBER_ERROR) error = simdjson_check(prepared.numbers_zeroed);
    if (error == simdjson::DEPTH_ERROR) return false;
    if (error != simdjson::SUCCESS) disagree();
    return true;
}

void compare(const MapReadResult& ours, const SimdjsonMap& theirs, const PreparedJson& prepared) {
    if (ours.kind != theirs.kind) disagree();
    if (ours.kind == MapReadResult::Kind::Failed && ours.error != theirs.error) disagree();
    if (ours.kind != MapReadResult::Kind::Map) return;
    if (ours.rows != theirs.rows) disagree();
    if (prepared.strings_changed) return;
    const std::string tileset = theirs.tileset_is_string ? ours.tileset : fuzz_support::prepare_json(ours.tileset).text;
    if (tileset != theirs.tileset) disagree();
}

// A number read as the whole value is the longest one the text starts with.
void check_number_end(std::string_view text, size_t end) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t length = fuzz_support::longest_json_number(text.substr(first));
    if (length != 0 && first + length != end) disagree();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const MapReadResult ours = editor::read_map_json(text);
    const bool whole_text_valid = simdjson_check(text) == simdjson::SUCCESS;
    if (ours.value_end == 0) {
        if (whole_text_valid || ours.kind != MapReadResult::Kind::Failed) disagree();
        return 0;
    }
    if (ours.value_end > size || (whole_text_valid && !only_space(std::string_view(text).substr(ours.value_end)))) disagree();
    check_number_end(text, ours.value_end);
    const PreparedJson prepared = fuzz_support::prepare_json(std::string_view(text).substr(0, ours.value_end));
    if (!prepared.numbers_follow_grammar) disagree();
    if (!simdjson_takes(prepared)) return 0;
    const std::optional<SimdjsonMap> theirs = fuzz_support::read_map_with_simdjson(prepared.text);
    if (!theirs) disagree();
    compare(ours, *theirs, prepared);
    return 0;
}
