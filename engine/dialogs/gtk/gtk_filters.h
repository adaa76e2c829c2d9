#pragma once
// The file filters of a dialog call as GTK file filters.
#include <gtk/gtk.h>

#include <string>

#include "engine/dialogs/file_dialogs.h"

namespace engine {

// One entry: named `description`, matching each ";"-separated pattern of `extensions` in any
// letter case. The caller owns the (floating) result until a chooser takes it over.
GtkFileFilter* make_gtk_filter(const std::string& description, const std::string& extensions);

// Adds the entries of `filter` to the chooser in order; a null filter adds none. Entries beyond
// `count` or beyond either list are ignored.
void add_gtk_filters(GtkFileChooser* chooser, const FileFilter* filter);

}  // namespace engine
