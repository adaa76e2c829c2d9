#pragma once
// The desktop's file chooser is a module of its own beside the executable, the only part of the
// program that links GTK: linked into the executable, GTK and the thirty-odd libraries under it
// would be mapped and started before `main` on every start. The module is loaded on a thread of
// its own, once the editor is on the screen (Application::exec).
#include <memory>
#include <string>
#include <thread>

#include "engine/dialogs/file_chooser_entry.h"
#include "engine/dialogs/file_dialogs.h"

namespace engine {

// The path of the file chooser module beside the running executable.
std::string file_chooser_module_path();
// The path it has in `folder`.
std::string file_chooser_module_in(const std::string& folder);

// One load of the module, on a thread of its own once started. failure() and make_dialogs() wait
// for the load to end (starting it first if need be); all are called from the thread that made
// the object.
class FileChooserModule {
public:
    explicit FileChooserModule(std::string path);
    FileChooserModule(const FileChooserModule&) = delete;
    FileChooserModule& operator=(const FileChooserModule&) = delete;
    ~FileChooserModule() = default;  // waits for the load; the module stays mapped (see load())

    // Starts the load; once only.
    void start();
    // Empty when the module is loaded; otherwise what went wrong, as
    // "Could not load module <path>: <the system's reason>".
    const std::string& failure();
    // The module's dialogs, or null when it could not be loaded. They must go before this object.
    std::unique_ptr<FileDialogs> make_dialogs();

private:
    struct CloseModule {
        void operator()(void* handle) const;
    };

    void load();
    void wait();

    std::string path_;
    std::unique_ptr<void, CloseModule> handle_;
    MakeModuleFileDialogs* make_ = nullptr;
    std::string failure_;
    bool started_ = false;
    std::jthread loader_;  // last: joined before anything it writes goes
};

}  // namespace engine
