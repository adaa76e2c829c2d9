// The desktop's own file chooser through GTK 3's GtkFileChooserNative: a portal's dialog where the
// desktop offers one, otherwise GTK's own chooser window. GTK is started at the first dialog.
#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/dialogs/gtk/chooser_setup.h"
#include "engine/dialogs/gtk/gtk_file_dialogs.h"
#include "engine/dialogs/gtk/gtk_filters.h"

namespace engine {
namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using NativeChooser = std::unique_ptr<GtkFileChooserNative, GObjectUnref>;

struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFree>;

std::string working_folder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("/") : folder.string();
}

// Lets GTK finish what the closed dialog left pending and sends it to the display, so that its
// window is gone from the screen while the caller goes on. Bounded, in case a source keeps firing.
void drain_pending_events() {
    for (int round = 0; round < 1000 && gtk_events_pending(); ++round) gtk_main_iteration_do(FALSE);
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
    std::vector<std::string> paths;
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* name = names; name; name = name->next) paths.emplace_back(static_cast<const char*>(name->data));
    g_slist_free_full(names, g_free);
    return paths;
}

class GtkFileDialogs final : public FileDialogs {
public:
    std::optional<std::vector<std::string>> open_file(const std::string& title, const std::string& message,
                                                      const FileFilter* filter) override {
        if (!gtk_ready()) return std::nullopt;
        NativeChooser dialog(make_chooser(GTK_FILE_CHOOSER_ACTION_OPEN, title, message, "_Open"));
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
        gtk_file_chooser_set_select_multiple(chooser, TRUE);
        add_gtk_filters(chooser, filter);
        std::optional<std::vector<std::string>> paths;
        if (run(dialog.get())) paths = chosen_paths(chooser);
        dialog.reset();
        drain_pending_events();
        return paths;
    }

    std::optional<std::string> save_file(const std::string& title, const std::string& message,
                                         const std::string& initial_folder, const FileFilter* filter) override {
        if (!gtk_ready()) return std::nullopt;
        NativeChooser dialog(make_chooser(GTK_FILE_CHOOSER_ACTION_SAVE, title, message, "_Save"));
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        std::string folder = chooser_setup::resolve_folder(initial_folder, working_folder());
        if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
        add_gtk_filters(chooser, filter);
        std::optional<std::string> path;
        if (run(dialog.get())) {
            GText name(gtk_file_chooser_get_filename(chooser));
            if (name) path = std::string(name.get());
        }
        dialog.reset();
        drain_pending_events();
        return path;
    }

private:
    enum class GtkState { NotStarted, Ready, Unavailable };
    GtkState gtk_state_ = GtkState::NotStarted;

    // Starts GTK once; without a display every dialog answers "cancelled" with one line on stderr.
    bool gtk_ready() {
        if (gtk_state_ == GtkState::NotStarted) {
            // GTK would switch the whole process to the user's locale; number formatting
            // elsewhere relies on the "C" locale, so the dialogs stay in English.
            gtk_disable_setlocale();
            gtk_state_ = gtk_init_check(nullptr, nullptr) ? GtkState::Ready : GtkState::Unavailable;
        }
        if (gtk_state_ == GtkState::Ready) return true;
        std::fprintf(stderr, "file dialog: cannot start GTK (no display?), taken as cancelled\n");
        return false;
    }

    static GtkFileChooserNative* make_chooser(GtkFileChooserAction action, const std::string& title,
                                              const std::string& message, const char* accept_label) {
        std::string shown = chooser_setup::window_title(title, message);
        GtkFileChooserNative* dialog = gtk_file_chooser_native_new(shown.c_str(), nullptr, action, accept_label,
                                                                   "_Cancel");
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
        return dialog;
    }

    // Shows the dialog and pumps GTK's events until it is closed; true when the user accepted.
    static bool run(GtkFileChooserNative* dialog) {
        return gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
    }
};

}  // namespace

std::unique_ptr<FileDialogs> make_gtk_file_dialogs() { return std::make_unique<GtkFileDialogs>(); }

}  // namespace engine
