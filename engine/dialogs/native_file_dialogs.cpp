/*
 * Puts a FileDialogs front on the file chooser module. It asks the shared FileChooserModule for
 * the real dialogs at the first call, which waits for the module's load, and then hands every
 * later call to them.
 */
#include <cstdio>

#include "engine/dialogs/file_chooser_module.h"
#include "engine/dialogs/file_dialogs.h"

namespace engine {
namespace {

// Hands every dialog to the module's dialogs, made at the first dialog.
class ModuleFileDialogs final : public FileDialogs {
public:
    explicit ModuleFileDialogs(std::shared_ptr<FileChooserModule> module) : module_(std::move(module)) {}

    std::optional<std::vector<std::string>> open_file(const std::string& title, const std::string& message,
                                                      const FileFilter* filter) override {
        if (FileDialogs* dialogs = module_dialogs()) return dialogs->open_file(title, message, filter);
        return std::nullopt;
    }

    std::optional<std::string> save_file(const std::string& title, const std::string& message,
                                         const std::string& initial_folder, const FileFilter* filter) override {
        if (FileDialogs* dialogs = module_dialogs()) return dialogs->save_file(title, message, initial_folder, filter);
        return std::nullopt;
    }

private:
    FileDialogs* module_dialogs() {
        // made_ ensures make_dialogs is asked only once. After a failed load, dialogs_ stays null
        // and every later call answers "cancelled" without trying again.
        if (!made_) {
            dialogs_ = module_->make_dialogs();
            made_ = true;
        }
        // The failure is written to stderr on each call that cannot be served, not only on the
        // first.
        if (!dialogs_) std::fprintf(stderr, "file dialog: %s, taken as cancelled\n", module_->failure().c_str());
        return dialogs_.get();
    }

    // The module is shared, so it outlives this object as long as any other owner holds it.
    std::shared_ptr<FileChooserModule> module_;
    std::unique_ptr<FileDialogs> dialogs_;  // after module_: goes before the module does
    bool made_ = false;
};

}  // namespace

std::unique_ptr<FileDialogs> make_native_file_dialogs(std::shared_ptr<FileChooserModule> module) {
    return std::make_unique<ModuleFileDialogs>(std::move(module));
}

}  // namespace engine
