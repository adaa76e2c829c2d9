#include "editor/files/format/map_json_reader.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/files/format/json_cursor.h"
#include "editor/files/format/json_skip.h"
#include "editor/files/format/json_string.h"
#include "editor/files/format/map_memory.h"
#include "editor/files/format/map_row_scan.h"
#include "editor/files/format/tile_id_number.h"

namespace editor {
namespace {

using json::Cursor;
using json::SyntaxError;

// A number in a message: as the file writes it, cut when it is very long.
std::string quoted_number(std::string_view number) {
    if (number.size() <= 64) return std::string(number);
    return std::string(number.substr(0, 60)) + "...";
}

// What a value that is no number is called when it stands where a tile id should.
const char* non_id_name(char first) {
    switch (first) {
        case '"': return "a string";
        case '[': return "a list";
        case '{': return "an object";
        case 't': return "true";
        case 'f': return "false";
        case 'n': return "null";
        default: return nullptr;
    }
}

// Reads the map out of the first value of a text. Each read_ step starts on the
// first byte of its value and returns false on a syntax error (in the cursor).
// A refused id is only noted: whether it fails the read waits for the shape of
// the whole value, which may turn out to hold no map at all.
class MapTextReader {
public:
    MapTextReader(const std::string& text, uint64_t memory_limit)
        : cursor_(text.c_str(), text.size()), memory_(memory_limit) {}

    MapReadResult read();

private:
    bool read_root_object();
    bool read_member(std::string_view name);
    bool read_data();
    bool read_row(size_t row_number);
    bool keep_row();
    void count_row();
    bool read_other_element(size_t row_number);
    bool read_tileset();
    bool refuse(size_t row_number, size_t column, const std::string& what);
    void drop_rows();
    bool after_element(char closing, SyntaxError missing, bool& more);
    std::optional<std::string_view> read_name();

    Cursor cursor_;
    TileRows rows_;
    MapMemory memory_;
    // Once the rows need more than the limit, the rest are counted, not kept.
    bool too_large_ = false;
    uint64_t rows_read_ = 0;
    uint64_t width_ = 0;  // the length of row 0
    RowBuffer row_;
    bool data_is_map_ = false;
    bool tileset_present_ = false;  // a "tileset" that is not null
    std::string tileset_;
    std::string name_buffer_;
    std::string refusal_;  // the first value in the rows of "data" that is no tile id
};

MapReadResult MapTextReader::read() {
    MapReadResult result;
    cursor_.skip_space();
    if (cursor_.at == cursor_.end) cursor_.fail(SyntaxError::Empty);
    const bool is_object = *cursor_.at == '{';
    if (cursor_.error == SyntaxError::None) is_object ? read_root_object() : json::skip_value(cursor_);
    if (cursor_.error != SyntaxError::None) {
        result.error = std::string("not JSON: ") + json::describe(cursor_.error) + " at offset " +
                       std::to_string(cursor_.error_offset);
        return result;
    }
    result.value_end = cursor_.offset();
    const bool map = is_object && data_is_map_ && tileset_present_;
    if (map && !refusal_.empty()) {
        result.error = std::move(refusal_);
    } else if (map && too_large_) {
        result.error = too_large_reason(memory_.taken(), memory_.limit());
    } else if (map) {
        result.kind = MapReadResult::Kind::Map;
        result.rows = std::move(rows_);
        result.tileset = std::move(tileset_);
    } else {
        result.kind = MapReadResult::Kind::NoMap;
    }
    return result;
}

bool MapTextReader::read_root_object() {
    ++cursor_.at;
    cursor_.skip_space();
    if (*cursor_.at == '}') {
        ++cursor_.at;
        return true;
    }
    for (bool more = true; more;) {
        if (*cursor_.at != '"') return cursor_.fail(SyntaxError::MissingName);
        const std::optional<std::string_view> name = read_name();
        if (!name) return false;
        cursor_.skip_space();
        if (*cursor_.at != ':') return cursor_.fail(SyntaxError::MissingColon);
        ++cursor_.at;
        cursor_.skip_space();
        if (!read_member(*name) || !after_element('}', SyntaxError::MissingCommaOrBrace, more)) return false;
    }
    return true;
}

// A member name, its escapes decoded.
std::optional<std::string_view> MapTextReader::read_name() {
    name_buffer_.clear();
    if (!json::read_string(cursor_, name_buffer_)) return std::nullopt;
    return name_buffer_;
}

bool MapTextReader::read_member(std::string_view name) {
    if (name == "data") return read_data();
    if (name == "tileset") return read_tileset();
    return json::skip_value(cursor_);
}

// Past a value inside a list or object: white space, then a comma (`more`, and
// the white space after it) or the closing bracket.
bool MapTextReader::after_element(char closing, SyntaxError missing, bool& more) {
    cursor_.skip_space();
    more = *cursor_.at == ',';
    if (!more && *cursor_.at != closing) return cursor_.fail(missing);
    ++cursor_.at;
    if (more) cursor_.skip_space();
    return true;
}

// "data": a list whose elements are all lists holds the rows; a later "data"
// replaces an earlier one, its refused id included. Rows are read while they may
// still become the map: after an element that is no list, or a refused id, the
// rest are only checked.
bool MapTextReader::read_data() {
    drop_rows();
    too_large_ = false;
    rows_read_ = 0;
    data_is_map_ = false;
    refusal_.clear();
    if (*cursor_.at != '[') return json::skip_value(cursor_);
    ++cursor_.at;
    cursor_.skip_space();
    if (*cursor_.at == ']') {
        ++cursor_.at;
        return true;
    }
    bool all_rows = true;
    size_t element = 0;
    for (bool more = true; more;) {
        ++element;
        const bool is_row = *cursor_.at == '[';
        if (!is_row && all_rows) {
            all_rows = false;
            drop_rows();
        }
        if (is_row && all_rows && refusal_.empty()) {
            if (!read_row(element)) return false;
        } else if (!json::skip_value(cursor_)) {
            return false;
        }
        if (!after_element(']', SyntaxError::MissingCommaOrBracket, more)) return false;
    }
    data_is_map_ = all_rows;
    return true;
}

void MapTextReader::drop_rows() {
    rows_ = TileRows();
    memory_.clear();
}

// One row from its '['. The compact ids the writer writes are taken by the scan
// in map_row_scan.h; anything else goes through read_other_element. The row's
// buffer may take what the rows have left of the memory limit; a row cut short
// by it, and every row after it, is only counted. A row with a refused id is
// only checked from there on.
bool MapTextReader::read_row(size_t row_number) {
    row_.clear();
    row_.limit_bytes(too_large_ ? 0 : memory_.left());
    ++cursor_.at;
    cursor_.skip_space();
    bool more = *cursor_.at != ']';
    if (!more) ++cursor_.at;
    while (more) {
        bool after_id = false;
        cursor_.at = scan_compact_ids(cursor_.at, cursor_.end, row_, after_id);
        if (!after_id) {
            if (!read_other_element(row_number)) return false;
            if (!refusal_.empty()) return json::skip_rest(cursor_, {false});
        }
        if (!after_element(']', SyntaxError::MissingCommaOrBracket, more)) return false;
    }
    if (rows_read_++ == 0) width_ = row_.count();
    if (too_large_ || row_.cut() || !keep_row()) count_row();
    return true;
}

// Stores the row just read, when the memory limit leaves room for it. A long
// row's buffer becomes the row, so it is not counted twice.
bool MapTextReader::keep_row() {
    const uint64_t buffer = row_.fitted() ? 0 : row_.bytes();
    if (!memory_.take_row(row_.size(), width_, rows_.size(), rows_.capacity(), buffer)) return false;
    rows_.push_back(row_.take());
    return true;
}

// Adds the row just read to what the map needs, without keeping it: the rows
// kept so far are let go, and the read goes on to the end of the text.
void MapTextReader::count_row() {
    if (!too_large_) rows_ = TileRows();
    too_large_ = true;
    memory_.count_row(row_.count(), width_, rows_read_);
}

// An element of a row on the cursor, white space before it included, that the
// compact scan did not take: an id written otherwise, or a value that is no id.
bool MapTextReader::read_other_element(size_t row_number) {
    cursor_.skip_space();
    const char* start = cursor_.at;
    const size_t column = row_.count() + 1;
    if (*start == '-' || json::is_digit(*start)) {
        if (!json::scan_number(cursor_)) return false;
        const std::string_view number(start, static_cast<size_t>(cursor_.at - start));
        const std::optional<int32_t> id = tile_id_from_number(number);
        if (!id) return refuse(row_number, column, quoted_number(number) + " is not a 32-bit integer");
        row_.push_back(*id);
        return true;
    }
    const char* name = non_id_name(*start);
    if (name == nullptr) return cursor_.fail(SyntaxError::InvalidValue);
    if (!json::skip_value(cursor_)) return false;
    return refuse(row_number, column, std::string(name) + " is not a tile id");
}

// A value in a row that is no tile id: noted, and the rows are let go. It fails
// the read when the value holds a map otherwise; a syntax error anywhere in the
// value counts first.
bool MapTextReader::refuse(size_t row_number, size_t column, const std::string& what) {
    refusal_ = "row " + std::to_string(row_number) + ", column " + std::to_string(column) + ": " + what;
    drop_rows();
    return true;
}

// "tileset": a string's bytes, null, or any other value's compact text.
bool MapTextReader::read_tileset() {
    const char* start = cursor_.at;
    tileset_.clear();
    if (*start == '"') {
        tileset_present_ = true;
        return json::read_string(cursor_, tileset_);
    }
    if (!json::skip_value(cursor_)) return false;
    const std::string_view text(start, static_cast<size_t>(cursor_.at - start));
    tileset_present_ = text != "null";
    if (tileset_present_) tileset_ = json::compact_text(text);
    return true;
}

}  // namespace

MapReadResult read_map_json(const std::string& text, uint64_t memory_limit) {
    return MapTextReader(text, memory_limit).read();
}

}  // namespace editor
