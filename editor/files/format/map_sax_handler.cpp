/*
 * Handles RapidJSON's SAX events for read_map_json. Each event is first checked against an open
 * row, where only an id that fits in 32 bits passes and anything else stops the read with an error
 * naming its place. Next it is checked against an open tileset capture, which writes the nested
 * value out again as compact text. Only then is it sent on by position(). Containers change
 * `depth_` after they are sent on when they start, and before it when they end. take_map gives a
 * result only for an object root whose last "data" list held rows and nothing but rows, with a
 * "tileset" that was present and not null.
 */
#include "editor/files/format/map_sax_handler.h"

#include <string_view>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace editor {
namespace {

using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

constexpr std::string_view kDataName = "data";
constexpr std::string_view kTilesetName = "tileset";

// The compact JSON text of one scalar value.
template <typename Emit>
std::string compact_text(Emit emit) {
    // A fresh writer is used for each call, so the text holds this one value alone.
    rapidjson::StringBuffer buffer;
    TextWriter writer(buffer);
    emit(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

struct MapSaxHandler::Capture {
    // The buffer is declared before the writer because members are built in declaration order, and
    // the writer is bound to the buffer when it is built.
    rapidjson::StringBuffer buffer;
    TextWriter writer{buffer};
};

// These are defined here, where Capture is complete, because destroying the unique_ptr to it needs
// the full type.
MapSaxHandler::MapSaxHandler() = default;
MapSaxHandler::~MapSaxHandler() = default;

// Reads `depth_` before the current container is counted. In {"data":[[1]]}, the list after "data"
// is seen at depth 1 as DataMember, and the row at depth 2 as DataElement.
MapSaxHandler::Position MapSaxHandler::position() const {
    if (depth_ == 0) return Position::Root;
    if (depth_ == 1 && root_is_object_) {
        if (member_ == Member::Data) return Position::DataMember;
        if (member_ == Member::Tileset) return Position::TilesetMember;
        return Position::Ignored;
    }
    if (depth_ == 2 && in_data_) return Position::DataElement;
    return Position::Ignored;
}

template <typename Emit>
bool MapSaxHandler::scalar(const char* row_complaint, Emit emit) {
    // For example, 3000000000 as the fifth id of row 2 ends the read with "row 2, column 5:
    // 3000000000 is not a 32-bit integer".
    if (in_row_) return reject(compact_text(emit) + row_complaint);
    if (capture_) {
        emit(capture_->writer);
        return true;
    }
    if (position() == Position::TilesetMember) {
        tileset_state_ = TilesetState::Present;
        // A tileset given as a number or a bool is kept as its text, so 12 is kept as "12".
        tileset_ = compact_text(emit);
    } else {
        note_plain_value();
    }
    return true;
}

// A value that is neither a list, nor an object, nor the tileset's.
void MapSaxHandler::note_plain_value() {
    const Position where = position();
    // "data": 5 drops the rows of an earlier "data". A scalar among the rows spoils the shape, so
    // end_rows drops those rows too.
    if (where == Position::DataMember) drop_data();
    if (where == Position::DataElement) data_shape_ok_ = false;
}

bool MapSaxHandler::other_uint(unsigned value) {
    return scalar(" is not a 32-bit integer", [value](TextWriter& w) { w.Uint(value); });
}

bool MapSaxHandler::other_int(int value) {
    return scalar(" is not a 32-bit integer", [value](TextWriter& w) { w.Int(value); });
}

bool MapSaxHandler::Int64(int64_t value) {
    return scalar(" is not a 32-bit integer", [value](TextWriter& w) { w.Int64(value); });
}

bool MapSaxHandler::Uint64(uint64_t value) {
    return scalar(" is not a 32-bit integer", [value](TextWriter& w) { w.Uint64(value); });
}

bool MapSaxHandler::Double(double value) {
    return scalar(" is not a 32-bit integer", [value](TextWriter& w) { w.Double(value); });
}

bool MapSaxHandler::Bool(bool value) {
    return scalar(" is not a tile id", [value](TextWriter& w) { w.Bool(value); });
}

bool MapSaxHandler::RawNumber(const char* text, SizeType length, bool copy) {
    // Only sent when numbers are read as strings, which read_map_json never asks for.
    return String(text, length, copy);
}

bool MapSaxHandler::Null() {
    if (in_row_) return reject("null is not a tile id");
    if (capture_) {
        capture_->writer.Null();
        return true;
    }
    if (position() == Position::TilesetMember) {
        // Null sets its own state so that take_map refuses it, as it refuses a missing tileset.
        tileset_state_ = TilesetState::Null;
        tileset_.clear();
    } else {
        note_plain_value();
    }
    return true;
}

bool MapSaxHandler::String(const char* text, SizeType length, bool) {
    if (in_row_) return reject("a string is not a tile id");
    if (capture_) {
        capture_->writer.String(text, length);
        return true;
    }
    if (position() == Position::TilesetMember) {
        tileset_state_ = TilesetState::Present;
        tileset_.assign(text, length);
    } else {
        note_plain_value();
    }
    return true;
}

bool MapSaxHandler::Key(const char* text, SizeType length, bool) {
    if (capture_) {
        capture_->writer.Key(text, length);
    } else if (depth_ == 1 && root_is_object_) {
        const std::string_view name(text, length);
        // Keys of deeper objects leave `member_` alone. position() looks at `member_` only at
        // depth 1, where the last root key still holds.
        member_ = name == kDataName ? Member::Data : name == kTilesetName ? Member::Tileset : Member::Other;
    }
    return true;
}

bool MapSaxHandler::StartObject() { return start_container(false); }
bool MapSaxHandler::StartArray() { return start_container(true); }
bool MapSaxHandler::EndObject(SizeType) { return end_container(false); }
bool MapSaxHandler::EndArray(SizeType) { return end_container(true); }

bool MapSaxHandler::start_container(bool is_array) {
    // A bracket inside a row fails the read before `depth_` changes.
    if (in_row_) return reject(is_array ? "a list is not a tile id" : "an object is not a tile id");
    if (capture_) {
        is_array ? capture_->writer.StartArray() : capture_->writer.StartObject();
    } else {
        switch (position()) {
            case Position::Root: root_is_object_ = !is_array; break;
            // "data" given as an object drops earlier rows, in the same way a scalar does.
            case Position::DataMember: is_array ? begin_rows() : drop_data(); break;
            case Position::TilesetMember:
                // The capture starts with the tileset's own bracket, so its text is the whole
                // value.
                capture_ = std::make_unique<Capture>();
                is_array ? capture_->writer.StartArray() : capture_->writer.StartObject();
                break;
            // An object among the rows spoils the shape but is still counted in `depth_`, so its
            // end is matched.
            case Position::DataElement: is_array ? begin_row() : void(data_shape_ok_ = false); break;
            case Position::Ignored: break;
        }
    }
    // Counted only after the dispatch, so position() above saw the place of the container itself.
    ++depth_;
    return true;
}

bool MapSaxHandler::end_container(bool is_array) {
    // After the decrement, `depth_` is the level of the container itself: 1 for the tileset's own
    // value and for "data"'s list, 2 for a row.
    --depth_;
    if (capture_) {
        is_array ? capture_->writer.EndArray() : capture_->writer.EndObject();
        // Nested lists or objects in the tileset close at depth 2 or deeper and stay in the
        // capture.
        if (depth_ == 1) finish_capture();
    } else if (in_row_) {
        end_row();
    } else if (in_data_ && depth_ == 1) {
        end_rows();
    }
    return true;
}

void MapSaxHandler::begin_rows() {
    // A new "data" list throws away the rows of any earlier one.
    rows_ = TileRows();
    in_data_ = true;
    data_shape_ok_ = true;
    data_is_map_ = false;
}

void MapSaxHandler::begin_row() {
    row_.clear();
    in_row_ = true;
}

// The finished row is copied once, at exactly its length.
void MapSaxHandler::end_row() {
    rows_.emplace_back(row_.begin(), row_.end());
    in_row_ = false;
}

void MapSaxHandler::end_rows() {
    in_data_ = false;
    // "data": [] and "data": [[1], 2] both leave no map, and their rows are freed.
    data_is_map_ = data_shape_ok_ && !rows_.empty();
    if (!data_is_map_) rows_ = TileRows();
}

void MapSaxHandler::drop_data() {
    rows_ = TileRows();
    data_is_map_ = false;
}

void MapSaxHandler::finish_capture() {
    tileset_state_ = TilesetState::Present;
    tileset_.assign(capture_->buffer.GetString(), capture_->buffer.GetSize());
    capture_.reset();
}

bool MapSaxHandler::reject(const std::string& what) {
    // With two rows kept and three ids in the third, the error reads "row 3, column 4: ...".
    error_ = "row " + std::to_string(rows_.size() + 1) + ", column " + std::to_string(row_.size() + 1) + ": " + what;
    rows_ = TileRows();
    // Assigning a new TileRow frees the room the row kept, not only its ids.
    row_ = TileRow();
    in_row_ = false;
    return false;
}

bool MapSaxHandler::take_map(TileRows& rows, std::string& tileset) {
    if (!root_is_object_ || !data_is_map_ || tileset_state_ != TilesetState::Present) return false;
    // The rows and tileset are moved out, so a second call hands over empty values.
    rows = std::move(rows_);
    tileset = std::move(tileset_);
    return true;
}

}  // namespace editor
