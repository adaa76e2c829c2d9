#include "editor/files/format/tile_id_number.h"

#include <algorithm>

namespace editor {
namespace {

// Far beyond any exponent that can matter, far below any that could overflow.
constexpr int64_t kExponentLimit = int64_t{1} << 40;

// The digits of the integer and fraction parts, read as one run without the point.
struct Digits {
    std::string_view integer;
    std::string_view fraction;

    size_t size() const { return integer.size() + fraction.size(); }
    char operator[](size_t i) const { return i < integer.size() ? integer[i] : fraction[i - integer.size()]; }
};

std::string_view leading_digits(std::string_view text, size_t from) {
    size_t end = from;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return text.substr(from, end - from);
}

// The exponent after e or E, held within kExponentLimit either way.
int64_t exponent_of(std::string_view text, size_t at) {
    if (at >= text.size()) return 0;
    const bool negative = text[at + 1] == '-';
    const size_t digits_from = at + 1 + (text[at + 1] == '-' || text[at + 1] == '+');
    int64_t value = 0;
    for (char c : leading_digits(text, digits_from)) value = std::min(value * 10 + (c - '0'), kExponentLimit);
    return negative ? -value : value;
}

}  // namespace

std::optional<int32_t> tile_id_from_number(std::string_view number) {
    const bool negative = number[0] == '-';
    Digits digits{leading_digits(number, negative), {}};
    size_t at = negative + digits.integer.size();
    if (at < number.size() && number[at] == '.') {
        digits.fraction = leading_digits(number, at + 1);
        at += 1 + digits.fraction.size();
    }
    // The value is digits x 10^(exponent - fraction digits); drop the zeros at both ends.
    size_t first = 0;
    size_t last = digits.size();
    while (first < last && digits[first] == '0') ++first;
    if (first == last) return 0;
    while (digits[last - 1] == '0') --last;
    const int64_t scale = exponent_of(number, at) - static_cast<int64_t>(digits.fraction.size()) +
                          static_cast<int64_t>(digits.size() - last);
    const int64_t significant = static_cast<int64_t>(last - first);
    if (scale < 0 || significant + scale > 10) return std::nullopt;
    int64_t value = 0;
    for (size_t i = first; i < last; ++i) value = value * 10 + (digits[i] - '0');
    for (int64_t i = 0; i < scale; ++i) value *= 10;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace editor
