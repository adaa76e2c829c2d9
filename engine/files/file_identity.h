#pragma once
// What makes a new file stand in for an old one: owner, group, mode and extended
// attributes (POSIX ACLs are kept as extended attributes).
#include <sys/stat.h>

namespace engine {

// Gives the file `to` the owner, group, mode and extended attributes of the file
// `from` (whose stat is `info`); false when any of them cannot be given.
bool take_identity(int from, const struct stat& info, int to);

}  // namespace engine
