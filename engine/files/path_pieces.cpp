/*
 * Splits a path at its last slash: "/a/b.txt" gives folder "/a" and name "b.txt", and "b.txt"
 * gives folder "." and itself.
 */
#include "engine/files/path_pieces.h"

namespace engine {

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace engine
