#pragma once
// The desktop's own file chooser through GTK 3.
#include <memory>

#include "engine/dialogs/file_dialogs.h"

namespace engine {

// GTK 3's GtkFileChooserNative: the desktop portal's dialog where there is one, otherwise GTK's
// chooser window. GTK is started at the first dialog, not before; when it cannot start (no
// display) every dialog answers "cancelled" and writes one line to stderr.
// - A GTK chooser has no message field: its window title is the title, or the message when the
//   title is empty.
// - Filter entries become the chooser's filter list in order, each pattern matching in any
//   letter case; the first entry is selected.
// - Open allows choosing several files. Save starts in `initial_folder` (a relative folder is taken
//   from the working folder) and asks before replacing an existing file.
// - Paths come back as the file system's bytes, as GTK gives them.
// - GTK is kept from switching the process's locale, so its own labels are in English.
std::unique_ptr<FileDialogs> make_gtk_file_dialogs();

}  // namespace engine
