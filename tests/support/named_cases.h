#pragma once
// Names for the cases of a parameterised test. A case holds its name in a field
// `name`: a phrase ("one pixel left open") or a word ("Plus200"). The test is
// called by that name in CamelCase ("OnePixelLeftOpen"), and gtest prints the
// case as its name rather than as the bytes of the struct.
//
//   struct CoverCase { const char* name; ... };
//   using test_support::PrintTo;  // beside CoverCase, so gtest finds it there
//   INSTANTIATE_TEST_SUITE_P(Cases, RectCover, testing::Values(...), test_support::CaseName());
#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace test_support {

template <class Case>
concept NamedCase = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};

// "one pixel left open" -> "OnePixelLeftOpen", "zoom 1.5" -> "Zoom1_5": letters,
// digits and '_' are kept, a point between digits becomes '_', every other
// character ends a word and the next word starts with a capital.
inline std::string camel_case(std::string_view phrase) {
    auto is_digit = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; };
    std::string name;
    bool word_start = true;
    for (size_t i = 0; i < phrase.size(); ++i) {
        const char ch = phrase[i];
        const auto byte = static_cast<unsigned char>(ch);
        if (std::isalnum(byte) || ch == '_') {
            name += word_start ? static_cast<char>(std::toupper(byte)) : ch;
            word_start = false;
        } else if (ch == '.' && i > 0 && is_digit(phrase[i - 1]) && i + 1 < phrase.size() && is_digit(phrase[i + 1])) {
            name += '_';
        } else {
            word_start = true;
        }
    }
    return name;
}

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
    *out << std::string_view(c.name);
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return camel_case(info.param.name);
    }
};

}  // namespace test_support
