#pragma once
// The pieces of a "/"-separated path.
#include <string>

namespace engine {

// The last "/"-separated piece of the path; a path without "/" (one with backslash
// separators, say) is the name as a whole.
std::string name_of(const std::string& path);

// Everything before the last "/": "/" for a file at the root, "." for a bare name.
std::string folder_of(const std::string& path);

}  // namespace engine
