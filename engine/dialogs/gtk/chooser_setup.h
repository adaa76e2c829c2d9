#pragma once
// How the native chooser is set up from the arguments of a dialog call; plain text work, no GTK.
#include <string>
#include <vector>

namespace engine::chooser_setup {

// GTK choosers have no message field: the title shows the title, or the message when the title is
// empty (the save dialog's case).
std::string window_title(const std::string& title, const std::string& message);

// One filter entry's patterns: "*.jpg;*.jpeg" gives "*.jpg" and "*.jpeg"; blanks around a pattern
// and empty pieces are dropped.
std::vector<std::string> split_patterns(const std::string& extensions);

// The pattern made blind to letter case, since GTK 3 matches patterns case-sensitively:
// "*.png" gives "*.[pP][nN][gG]", so that "TILES.PNG" is listed too.
std::string case_blind_pattern(const std::string& pattern);

// A relative folder is taken from `working_folder`; the result is absolute and has no "." or ".."
// steps. An empty folder gives an empty result (no folder chosen).
std::string resolve_folder(const std::string& folder, const std::string& working_folder);

}  // namespace engine::chooser_setup
