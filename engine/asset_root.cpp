/*
 * Finds the folder that assets are read from: a configured value, or the running executable's
 * folder made absolute, using the system's reports of those two paths.
 */
#include "engine/asset_root.h"

#include <unistd.h>

#include <climits>
#include <vector>

namespace engine {

bool is_absolute_folder(const std::string& folder) {
    if (!folder.empty() && folder[0] == '/') return true;
    if (folder.size() >= 2 && folder[1] == ':') return true;
    return folder.size() >= 2 && folder[0] == '\\' && folder[1] == '\\';
}

static std::string value_as_text(const ConfigValue& value) {
    if (const std::string* s = value.as_string()) return *s;
    if (const int32_t* i = value.as_int()) return std::to_string(*i);
    if (const bool* b = value.as_bool()) return *b ? "true" : "false";
    return {};
}

std::string asset_root(const ConfigRecord* config, const std::string& executable_path,
                       const std::string& working_dir) {
    if (config) {
        const ConfigValue* root = find_key(*config, "rootPath");
        // A rootPath that is present but null falls through to the executable's folder; a value
        // that is not a string, int or bool yields an empty root.
        if (root && !root->is_null()) return value_as_text(*root);
    }
    size_t cut = executable_path.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? std::string() : executable_path.substr(0, cut);
    if (!is_absolute_folder(folder)) {
        std::string base = working_dir;
        // Example: executable "bin/editor" in "/w" gives "/w/bin/"; "editor" alone leaves the
        // folder empty and gives "/w/".
        if (!base.empty() && base.back() != '/' && !folder.empty()) base += '/';
        folder = base + folder;
    }
    return folder + "/";
}

std::string executable_path() {
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink does not end its text with a NUL, so the length it returns bounds the string, and a
    // result of 0 or less gives an empty path.
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

std::string working_directory() {
    std::vector<char> buffer(PATH_MAX + 1);
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string(".");
}

}  // namespace engine
