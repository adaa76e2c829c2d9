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

// The desktop's own chooser (GTK 3's GtkFileChooserNative: the desktop portal's dialog where there
// is one, otherwise GTK's chooser window). GTK is started at the first dialog, not before; when it
// cannot start (no display) every dialog answers "cancelled" and writes one line to stderr.
// - A GTK chooser has no message field: its window title is the title, or the message when the
//   title is empty.
// - Filter entries become the chooser's filter list in order, each pattern matching in any
//   letter case; the first entry is selected.
// - Open allows choosing several files. Save starts in `initial_folder` (a relative folder is taken
//   from the working folder) and asks before replacing an existing file.
// - Paths come back as the file system's bytes, as GTK gives them.
// - GTK is kept from switching the process's locale, so its own labels are in English.
std::unique_ptr<FileDialogs> make_native_file_dialogs();

}  // namespace engine
