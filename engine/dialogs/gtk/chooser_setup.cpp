/*
 * Text helpers that turn a dialog call's arguments into what the GTK chooser needs: the window
 * title, the separate filter patterns, and an absolute start folder.
 */
#include "engine/dialogs/gtk/chooser_setup.h"

#include <cctype>
#include <filesystem>

namespace engine::chooser_setup {

std::string window_title(const std::string& title, const std::string& message) {
    return title.empty() ? message : title;
}

std::vector<std::string> split_patterns(const std::string& extensions) {
    std::vector<std::string> patterns;
    size_t start = 0;
    // Using '<=' means an empty string, and the piece after a final ';', each go through the loop
    // once. Each step moves start past the found ';', so the loop ends once start reaches size +
    // 1.
    while (start <= extensions.size()) {
        size_t end = extensions.find(';', start);
        if (end == std::string::npos) end = extensions.size();
        std::string piece = extensions.substr(start, end - start);
        size_t first = piece.find_first_not_of(" \t");
        size_t last = piece.find_last_not_of(" \t");
        // A piece made only of blanks, such as the middle of "a; ;b", finds no non-blank character
        // and is dropped.
        if (first != std::string::npos) patterns.push_back(piece.substr(first, last - first + 1));
        start = end + 1;
    }
    return patterns;
}

std::string case_blind_pattern(const std::string& pattern) {
    std::string blind;
    bool in_brackets = false;  // a "[...]" set already written by the caller is kept as it is
    for (char c : pattern) {
        unsigned char letter = static_cast<unsigned char>(c);
        // '[' and ']' are themselves copied unchanged, since the flag is set or cleared before the
        // letter test.
        if (c == '[') in_brackets = true;
        if (c == ']') in_brackets = false;
        // Only ASCII letters are bracketed. Bytes of 0x80 and above, such as parts of UTF-8
        // characters, are copied as they are. For example, "*.Png" gives "*.[pP][nN][gG]".
        if (!in_brackets && letter < 0x80 && std::isalpha(letter)) {
            blind += '[';
            blind += static_cast<char>(std::tolower(letter));
            blind += static_cast<char>(std::toupper(letter));
            blind += ']';
        } else {
            blind += c;
        }
    }
    return blind;
}

std::string resolve_folder(const std::string& folder, const std::string& working_folder) {
    if (folder.empty()) return {};
    std::filesystem::path path(folder);
    if (path.is_relative()) path = std::filesystem::path(working_folder) / path;
    std::string resolved = path.lexically_normal().string();
    // "a/b/" normalises to "a/b/"; keep the root "/" but drop any other trailing separator.
    while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
    return resolved;
}

}  // namespace engine::chooser_setup
