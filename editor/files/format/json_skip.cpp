#include "editor/files/format/json_skip.h"

namespace editor::json {
namespace {

// From a member's opening quote to the first byte of its value.
bool skip_member_name(Cursor& cursor) {
    if (*cursor.at != '"') return cursor.fail(SyntaxError::MissingName);
    if (!scan_string(cursor)) return false;
    cursor.skip_space();
    if (*cursor.at != ':') return cursor.fail(SyntaxError::MissingColon);
    ++cursor.at;
    cursor.skip_space();
    return true;
}

// A value on the cursor. Returns false on an error; otherwise `opened` tells
// whether it opened a list or object that is not closed yet.
bool skip_one(Cursor& cursor, OpenContainers& open, bool& opened) {
    opened = false;
    const char c = *cursor.at;
    if (c == '[' || c == '{') {
        ++cursor.at;
        cursor.skip_space();
        if (*cursor.at == (c == '[' ? ']' : '}')) {
            ++cursor.at;
            return true;
        }
        open.push_back(c == '{');
        opened = true;
        return c == '[' || skip_member_name(cursor);
    }
    if (c == '"') return scan_string(cursor);
    if (c == '-' || is_digit(c)) return scan_number(cursor);
    if (c == 't' || c == 'f' || c == 'n') return scan_literal(cursor);
    return cursor.fail(SyntaxError::InvalidValue);
}

// After a value inside the innermost open container: the separator or the
// closing bracket. Returns false on an error; `next` tells whether a value follows.
bool after_value(Cursor& cursor, OpenContainers& open, bool& next) {
    cursor.skip_space();
    const bool object = open.back();
    if (*cursor.at == ',') {
        ++cursor.at;
        cursor.skip_space();
        next = true;
        return !object || skip_member_name(cursor);
    }
    if (*cursor.at == (object ? '}' : ']')) {
        ++cursor.at;
        open.pop_back();
        next = false;
        return true;
    }
    return cursor.fail(object ? SyntaxError::MissingCommaOrBrace : SyntaxError::MissingCommaOrBracket);
}

// Values and separators until every container in `open` is closed.
bool walk(Cursor& cursor, OpenContainers& open, bool value_next) {
    while (value_next || !open.empty()) {
        if (value_next) {
            bool opened = false;
            if (!skip_one(cursor, open, opened)) return false;
            value_next = opened;
        } else if (!after_value(cursor, open, value_next)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool skip_value(Cursor& cursor) {
    OpenContainers open;
    return walk(cursor, open, true);
}

bool skip_rest(Cursor& cursor, OpenContainers open) { return walk(cursor, open, false); }

}  // namespace editor::json
