#pragma once
// Where the assets live: a configured root, else the executable's folder.
#include <string>

#include "engine/config.h"

namespace engine {

// The asset root. When the configuration has a non-null "rootPath", that value
// unchanged; otherwise the executable's folder, made absolute against
// `working_dir`, followed by "/". The separators in `executable_path` stay as they
// are: only the text after the last "/" or "\" is cut off.
std::string asset_root(const ConfigRecord* config, const std::string& executable_path,
                       const std::string& working_dir);

// True when a folder path is absolute: it begins with "/", has ":" as its second
// character, or begins with two backslashes.
bool is_absolute_folder(const std::string& folder);

// The running executable's full path and the working directory, from the system.
std::string executable_path();
std::string working_directory();

}  // namespace engine
