/*
 * Scans single JSON tokens in place: numbers, strings, the literals and escapes. Each scanner
 * either moves the shared Cursor just past its token or records an error through fail. scan_string
 * passes each backslash to scan_escape, which checks one escape and returns the byte past it.
 * describe turns a recorded error into a message.
 */
#include "editor/files/format/json_cursor.h"

namespace editor::json {
namespace {

bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

const char* scan_escape(Cursor& cursor, const char* backslash) {
    switch (backslash[1]) {
        // A two-byte escape: for \n at the backslash, the result is backslash + 2.
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': return backslash + 2;
        case 'u':
            // Tested one by one: the first byte that is no hex digit (the final NUL at the latest) stops.
            for (int i = 2; i < 6; ++i) {
                if (!is_hex(backslash[i])) {
                    // The cursor is moved to the backslash so that the error offset names the
                    // start of the escape, not the bad digit.
                    cursor.at = backslash;
                    cursor.fail(SyntaxError::InvalidUnicodeEscape);
                    return nullptr;
                }
            }
            return backslash + 6;
        default:
            cursor.at = backslash;
            // When the backslash is the last byte of the text, backslash[1] is the NUL at end, so
            // the string is reported as unclosed rather than the escape as invalid.
            cursor.fail(backslash + 1 == cursor.end ? SyntaxError::MissingQuote : SyntaxError::InvalidEscape);
            return nullptr;
    }
}

const char* describe(SyntaxError error) {
    switch (error) {
        case SyntaxError::None: return "No error";
        case SyntaxError::Empty: return "The document is empty";
        case SyntaxError::InvalidValue: return "Invalid value";
        case SyntaxError::MissingName: return "Missing a name for an object member";
        case SyntaxError::MissingColon: return "Missing a colon after the name of an object member";
        case SyntaxError::MissingCommaOrBrace: return "Missing a comma or '}' after an object member";
        case SyntaxError::MissingCommaOrBracket: return "Missing a comma or ']' after a list element";
        case SyntaxError::InvalidEscape: return "Invalid escape character in a string";
        case SyntaxError::InvalidUnicodeEscape: return "Incorrect hex digit after \\u in a string";
        case SyntaxError::MissingQuote: return "Missing a closing quotation mark in a string";
        case SyntaxError::MissingFraction: return "Missing digits after the decimal point of a number";
        case SyntaxError::MissingExponent: return "Missing digits in the exponent of a number";
    }
    // Reached only for a value outside the enumerators.
    return "Invalid value";
}

bool scan_number(Cursor& cursor) {
    const char*& at = cursor.at;
    if (*at == '-') ++at;
    // A leading zero takes no more digits: in "012" the scan stops after "0" and leaves the cursor
    // on "1" for the caller to judge.
    if (*at == '0') {
        ++at;
    } else if (is_digit(*at)) {
        while (is_digit(*at)) ++at;
    } else {
        return cursor.fail(SyntaxError::InvalidValue);
    }
    if (*at == '.') {
        ++at;
        // At least one digit must follow the point: "1." fails with MissingFraction, the cursor on
        // the byte after the point.
        if (!is_digit(*at)) return cursor.fail(SyntaxError::MissingFraction);
        while (is_digit(*at)) ++at;
    }
    if (*at == 'e' || *at == 'E') {
        ++at;
        if (*at == '+' || *at == '-') ++at;
        if (!is_digit(*at)) return cursor.fail(SyntaxError::MissingExponent);
        while (is_digit(*at)) ++at;
    }
    return true;
}

bool scan_string(Cursor& cursor) {
    // Starts past the opening quote and works on a local pointer, so the cursor moves only once
    // the outcome is known.
    const char* at = cursor.at + 1;
    for (;;) {
        at = skip_plain_string_bytes(at, cursor.end);
        if (at == cursor.end) {
            cursor.at = at;
            return cursor.fail(SyntaxError::MissingQuote);
        }
        if (*at == '"') {
            cursor.at = at + 1;
            return true;
        }
        at = scan_escape(cursor, at);
        if (at == nullptr) return false;
    }
}

bool scan_literal(Cursor& cursor) {
    // The word is chosen by the first byte alone.
    const char* word = *cursor.at == 't' ? "true" : *cursor.at == 'f' ? "false" : "null";
    const char* at = cursor.at;
    for (; *word != '\0'; ++word, ++at) {
        // The comparison stops at the first mismatch, so a text ending in "tru" stops at its NUL
        // without reading past it. The error lands at the start of the word, because cursor.at has
        // not moved yet.
        if (*at != *word) return cursor.fail(SyntaxError::InvalidValue);
    }
    cursor.at = at;
    return true;
}

}  // namespace editor::json
