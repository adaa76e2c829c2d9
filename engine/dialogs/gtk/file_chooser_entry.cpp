// The entry of the file chooser module: everything else in it is hidden (exports.map).
#include <type_traits>

#include "engine/dialogs/file_chooser_entry.h"
#include "engine/dialogs/gtk/gtk_file_dialogs.h"

extern "C" __attribute__((visibility("default"))) engine::FileDialogs* talven_make_file_dialogs() {
    static_assert(std::is_same_v<decltype(talven_make_file_dialogs), engine::MakeModuleFileDialogs>);
    return engine::make_gtk_file_dialogs().release();
}
