#pragma once
// Shows bytes in test names and messages: printable ASCII as it is, the rest as
// \xNN, shortened past `limit` bytes.
#include <cstdio>
#include <string>
#include <string_view>

namespace test_support {

inline std::string printable(std::string_view bytes, size_t limit = 48) {
    std::string shown;
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    if (bytes.size() > limit) shown += "...";
    return shown;
}

}  // namespace test_support
