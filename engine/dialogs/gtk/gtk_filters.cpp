/*
 * Builds one GTK filter per FileFilter entry, naming it with the entry's description and making
 * each of its patterns match in any letter case.
 */
#include "engine/dialogs/gtk/gtk_filters.h"

#include <algorithm>

#include "engine/dialogs/gtk/chooser_setup.h"

namespace engine {

GtkFileFilter* make_gtk_filter(const std::string& description, const std::string& extensions) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, description.c_str());
    for (const std::string& pattern : chooser_setup::split_patterns(extensions)) {
        gtk_file_filter_add_pattern(gtk_filter, chooser_setup::case_blind_pattern(pattern).c_str());
    }
    return gtk_filter;
}

void add_gtk_filters(GtkFileChooser* chooser, const FileFilter* filter) {
    if (!filter) return;
    // A negative count is taken as 0. With a count of 3 but only 2 descriptions, just 2 entries
    // are added.
    size_t entries = std::min({static_cast<size_t>(std::max(filter->count, 0)), filter->descriptions.size(),
                               filter->extensions.size()});
    for (size_t i = 0; i < entries; ++i) {
        gtk_file_chooser_add_filter(chooser, make_gtk_filter(filter->descriptions[i], filter->extensions[i]));
    }
}

}  // namespace engine
