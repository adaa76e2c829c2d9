/*
 * Reads a map out of JSON text with simdjson's on-demand API, apart from the editor's reader, so
 * the two results can be compared. read_map_with_simdjson walks the root object's members. Each
 * "data" goes to read_data, which reads every list element as a row through read_row and non_id,
 * and each "tileset" goes to read_tileset; both record into one Walk. read_data resets its fields
 * and read_tileset overwrites its own, so the last occurrence of each key is the one that counts.
 * Shape and the first refused id become the result's kind only after the whole object is walked,
 * and any error simdjson reports along the way yields nothing.
 */
#include "fuzz/simdjson_map.h"

#include <simdjson.h>

namespace fuzz_support {
namespace {

using simdjson::ondemand::json_type;
using Kind = editor::MapReadResult::Kind;

// raw_json_token can carry the whitespace that follows a scalar, so that whitespace is cut off
// before the token is parsed or put into a message.
std::string_view trimmed(std::string_view token) {
    while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

// Tokens of up to 64 bytes are kept whole; longer ones become their first 60 bytes plus "...", 63
// bytes in all, which bounds a refusal message.
std::string quoted(std::string_view number) {
    return number.size() <= 64 ? std::string(number) : std::string(number.substr(0, 60)) + "...";
}

struct Walk {
    SimdjsonMap map;
    bool data_is_map = false;
    bool tileset_present = false;
    std::string refusal;  // the first value in the rows of the last "data" that is no id
};

// What stands in a row where an id should; empty when it is one, pushed onto `row`.
std::optional<std::string> non_id(simdjson::ondemand::value id, editor::TileRow& row) {
    json_type type;
    if (id.type().get(type)) return std::nullopt;
    switch (type) {
        case json_type::number: {
            const std::string_view token = trimmed(id.raw_json_token());
            // A number is refused unless whole_id finds an exact 32-bit integer in its token:
            // "1.5" gives "1.5 is not a 32-bit integer", while "1e2" is pushed as 100.
            const std::optional<int32_t> value = whole_id(token);
            if (!value) return quoted(token) + " is not a 32-bit integer";
            row.push_back(*value);
            return std::string();
        }
        case json_type::string: return std::string("a string is not a tile id");
        case json_type::boolean: return std::string(trimmed(id.raw_json_token())) + " is not a tile id";
        case json_type::null: return std::string("null is not a tile id");
        case json_type::array: return std::string("a list is not a tile id");
        case json_type::object: return std::string("an object is not a tile id");
    }
    return std::nullopt;
}

bool read_row(simdjson::ondemand::value list, size_t row_number, Walk& walk, editor::TileRow& row) {
    simdjson::ondemand::array ids;
    if (list.get_array().get(ids)) return false;
    for (auto element : ids) {
        simdjson::ondemand::value id;
        if (std::move(element).get(id)) return false;
        // Only accepted ids are pushed, and the loop stops at the first refusal, so the row's
        // length plus one is this element's 1-based column.
        const size_t column = row.size() + 1;
        const std::optional<std::string> what = non_id(id, row);
        if (!what) return false;
        if (!what->empty()) {
            // Only the first refusal in the whole "data" is kept. The row stops here and returns
            // true, because a refused id is no simdjson error.
            if (walk.refusal.empty())
                walk.refusal = "row " + std::to_string(row_number) + ", column " + std::to_string(column) + ": " + *what;
            return true;
        }
    }
    return true;
}

// Every element that is a list is read as a row, whatever came before it; which
// rows and which refusal count is decided when the whole value has been walked.
bool read_data(simdjson::ondemand::value data, Walk& walk) {
    walk.map.rows.clear();
    walk.data_is_map = false;
    walk.refusal.clear();
    json_type type;
    if (data.type().get(type)) return false;
    if (type != json_type::array) return true;
    simdjson::ondemand::array elements;
    if (data.get_array().get(elements)) return false;
    bool all_rows = true;
    size_t count = 0;
    for (auto element : elements) {
        simdjson::ondemand::value value;
        if (std::move(element).get(value) || value.type().get(type)) return false;
        // count numbers every element, list or not, so row numbers in refusals are positions
        // within "data": in [7,[1.5]] the refusal names row 2.
        ++count;
        if (type != json_type::array) {
            all_rows = false;
            continue;
        }
        editor::TileRow row;
        if (!read_row(value, count, walk, row)) return false;
        walk.map.rows.push_back(std::move(row));
    }
    // An empty list or any element that is not a list means no map, as with [] or [[1],7].
    walk.data_is_map = all_rows && count > 0;
    return true;
}

bool minified(std::string_view raw, std::string& out) {
    // Minifying never lengthens the text, so a buffer of the raw size is enough; it is cut to the
    // written length afterwards.
    out.assign(raw.size(), '\0');
    size_t length = 0;
    if (simdjson::minify(raw.data(), raw.size(), out.data(), length)) return false;
    out.resize(length);
    return true;
}

bool read_tileset(simdjson::ondemand::value value, Walk& walk) {
    json_type type;
    if (value.type().get(type)) return false;
    // null counts as no tileset, though the default branch below still stores its text.
    walk.tileset_present = type != json_type::null;
    walk.map.tileset_is_string = type == json_type::string;
    std::string_view raw;
    switch (type) {
        case json_type::string:
            if (value.get_string().get(raw)) return false;
            walk.map.tileset.assign(raw);
            return true;
        case json_type::array: {
            simdjson::ondemand::array list;
            return !value.get_array().get(list) && !list.raw_json().get(raw) && minified(raw, walk.map.tileset);
        }
        case json_type::object: {
            simdjson::ondemand::object object;
            return !value.get_object().get(object) && !object.raw_json().get(raw) && minified(raw, walk.map.tileset);
        }
        default: walk.map.tileset.assign(trimmed(value.raw_json_token())); return true;
    }
}

}  // namespace

// Precondition: `number` is non-empty, because number[0] is read first. For "1.25e2", digits is
// "125" and point is 1; the exponent moves point to 3, giving 125. "12.50" is refused, because a
// non-zero digit follows the point.
std::optional<int32_t> whole_id(std::string_view number) {
    const bool negative = number[0] == '-';
    std::string digits;
    int64_t point = 0;  // where the decimal point stands within `digits`
    size_t at = negative;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        if (number[at] == '.') point = static_cast<int64_t>(digits.size());
        else digits += number[at];
    }
    if (number.find('.') == std::string_view::npos) point = static_cast<int64_t>(digits.size());
    int64_t exponent = 0;
    const bool exponent_negative = at + 1 < number.size() && number[at + 1] == '-';
    for (size_t e = at + 1; e < number.size(); ++e) {
        // The exponent is capped at 10^9 so that a huge one cannot overflow. A capped value moves
        // the point far past the 10-digit limit checked below either way.
        if (number[e] >= '0' && number[e] <= '9') exponent = std::min<int64_t>(exponent * 10 + (number[e] - '0'), 1000000000);
    }
    point += exponent_negative ? -exponent : exponent;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits.erase(0, first);
    point -= static_cast<int64_t>(first);
    // digits now starts with a non-zero digit: the number has `point` digits before the point.
    if (point <= 0 || point > 10) return std::nullopt;
    const size_t whole_length = static_cast<size_t>(point);
    if (digits.size() > whole_length && digits.find_first_not_of('0', whole_length) != std::string::npos) return std::nullopt;
    // Pads with zeros when the exponent moves the point past the digits: for "2e3", digits "2"
    // with point 4 becomes "2000".
    digits.resize(whole_length, '0');
    const int64_t value = (negative ? -1 : 1) * std::stoll(digits);
    // At most 10 digits always fit stoll. The range check then refuses 9999999999, while
    // -2147483648 passes.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<SimdjsonMap> read_map_with_simdjson(const std::string& text) {
    simdjson::ondemand::parser parser;
    const simdjson::padded_string padded(text);
    simdjson::ondemand::document document;
    json_type type;
    if (parser.iterate(padded).get(document) || document.type().get(type)) return std::nullopt;
    Walk walk;
    if (type != json_type::object) return walk.map;
    simdjson::ondemand::object root;
    if (document.get_object().get(root)) return std::nullopt;
    for (auto member : root) {
        simdjson::ondemand::field field;
        std::string_view key;
        if (std::move(member).get(field) || field.unescaped_key().get(key)) return std::nullopt;
        // Keys are compared unescaped, so an escaped spelling of "data" matches too.
        const std::string name(key);
        if (name == "data" && !read_data(field.value(), walk)) return std::nullopt;
        if (name == "tileset" && !read_tileset(field.value(), walk)) return std::nullopt;
    }
    // The shape decides first: a refused id fails only a map.
    const bool map = walk.data_is_map && walk.tileset_present;
    walk.map.kind = !map ? Kind::NoMap : walk.refusal.empty() ? Kind::Map : Kind::Failed;
    if (walk.map.kind == Kind::Failed) walk.map.error = walk.refusal;
    // Rows are kept only for a map, so NoMap and Failed carry none.
    if (walk.map.kind != Kind::Map) walk.map.rows.clear();
    return walk.map;
}

}  // namespace fuzz_support
