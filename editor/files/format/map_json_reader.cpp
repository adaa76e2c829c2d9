#include "editor/files/format/map_json_reader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "editor/files/format/map_sax_handler.h"

namespace editor {
namespace {

// Reads exactly the first value, without recursion per nesting level; strings
// keep their bytes, since encoding checks are not asked for.
constexpr unsigned kParseFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag;

std::string not_json_reason(const rapidjson::ParseResult& result) {
    std::string message = rapidjson::GetParseError_En(result.Code());
    if (!message.empty() && message.back() == '.') message.pop_back();
    return "not JSON: " + message + " at offset " + std::to_string(result.Offset());
}

MapReadResult failed(std::string reason) {
    MapReadResult result;
    result.kind = MapReadResult::Kind::Failed;
    result.error = std::move(reason);
    return result;
}

}  // namespace

MapReadResult read_map_json(const std::string& text) {
    MapSaxHandler handler;
    // The text ends at its terminating NUL (or at an earlier NUL byte, which no JSON value holds).
    rapidjson::StringStream stream(text.c_str());
    rapidjson::Reader reader;
    const rapidjson::ParseResult parsed = reader.Parse<kParseFlags>(stream, handler);
    if (parsed.IsError()) {
        const bool stopped_by_handler = parsed.Code() == rapidjson::kParseErrorTermination && !handler.error().empty();
        return failed(stopped_by_handler ? handler.error() : not_json_reason(parsed));
    }
    MapReadResult result;
    result.kind = handler.take_map(result.rows, result.tileset) ? MapReadResult::Kind::Map : MapReadResult::Kind::NoMap;
    return result;
}

}  // namespace editor
