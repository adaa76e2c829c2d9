#pragma once
// Modal, synchronous native file dialogs, behind an interface that tests replace.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Entry i pairs descriptions[i] with extensions[i]; an entry may hold several
// patterns separated by ";" (for instance "*.jpg;*.jpeg").
struct FileFilter {
    int count = 0;
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;

    bool operator==(const FileFilter&) const = default;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen paths, or nothing when the user cancels. The list may be empty.
    virtual std::optional<std::vector<std::string>> open_file(const std::string& title, const std::string& message,
                                                              const FileFilter* filter) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> save_file(const std::string& title, const std::string& message,
                                                 const std::string& initial_folder, const FileFilter* filter) = 0;
};

class FileChooserModule;

// The desktop's own chooser, from the file chooser module (file_chooser_module.h; what it shows is
// told in gtk/gtk_file_dialogs.h). The first dialog waits for the module's load to end. When the
// module could not be loaded every dialog answers "cancelled" and writes one line to stderr; the
// application ends the run long before that (Application::exec).
std::unique_ptr<FileDialogs> make_native_file_dialogs(std::shared_ptr<FileChooserModule> module);

}  // namespace engine
