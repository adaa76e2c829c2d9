#pragma once
// The event handler behind read_map_json: it follows RapidJSON's SAX events,
// keeps the rows of "data" and the value of "tileset", and ignores the rest
// while the reader still checks it.
//
// Where a value stands decides what happens to it:
//   depth 0                       the root: only an object can be a map
//   depth 1, member "data"        a list starts the rows (a later "data" replaces them)
//   depth 1, member "tileset"     kept as text (a later "tileset" replaces it)
//   depth 2, inside "data"'s list a list is a row; anything else spoils the shape
//   depth 3, inside a row         must be a 32-bit integer, else the read fails
// Everything else is only counted in `depth_`.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <rapidjson/reader.h>

#include "editor/tools/tile_rows.h"

namespace editor {

class MapSaxHandler {
public:
    using SizeType = rapidjson::SizeType;

    MapSaxHandler();
    ~MapSaxHandler();

    // Tile ids: non-negative ones arrive as Uint, negative ones as Int.
    [[gnu::always_inline]] bool Uint(unsigned value) {
        if (in_row_ && value <= static_cast<unsigned>(std::numeric_limits<int32_t>::max())) {
            row_.push_back(static_cast<int32_t>(value));
            return true;
        }
        return other_uint(value);
    }
    [[gnu::always_inline]] bool Int(int value) {
        if (in_row_) {
            row_.push_back(value);
            return true;
        }
        return other_int(value);
    }

    bool Null();
    bool Bool(bool value);
    bool Int64(int64_t value);
    bool Uint64(uint64_t value);
    bool Double(double value);
    bool RawNumber(const char* text, SizeType length, bool copy);
    bool String(const char* text, SizeType length, bool copy);
    bool Key(const char* text, SizeType length, bool copy);
    bool StartObject();
    bool EndObject(SizeType member_count);
    bool StartArray();
    bool EndArray(SizeType element_count);

    // After a successful read: whether the value was a map. Moves the rows out.
    bool take_map(TileRows& rows, std::string& tileset);
    // Why the handler stopped the read (empty when it did not).
    const std::string& error() const { return error_; }

private:
    enum class Member : uint8_t { Other, Data, Tileset };
    enum class Position : uint8_t { Root, DataMember, TilesetMember, DataElement, Ignored };
    enum class TilesetState : uint8_t { Absent, Null, Present };
    struct Capture;

    Position position() const;
    bool other_uint(unsigned value);
    bool other_int(int value);
    template <typename Emit>
    bool scalar(const char* row_complaint, Emit emit);
    void note_plain_value();
    bool start_container(bool is_array);
    bool end_container(bool is_array);
    void begin_rows();
    void begin_row();
    void end_row();
    void end_rows();
    void drop_data();
    void finish_capture();
    bool reject(const std::string& what);

    TileRows rows_;
    TileRow row_;                // the row being read; its room is reused from row to row
    bool in_row_ = false;
    size_t depth_ = 0;           // containers open around the next value
    Member member_ = Member::Other;
    bool root_is_object_ = false;
    bool in_data_ = false;       // "data"'s list is open
    bool data_is_map_ = false;   // the last "data" was a list of one or more lists
    bool data_shape_ok_ = false;
    TilesetState tileset_state_ = TilesetState::Absent;
    std::string tileset_;
    std::unique_ptr<Capture> capture_;  // writes a "tileset" value that is a list or object
    std::string error_;
};

}  // namespace editor
