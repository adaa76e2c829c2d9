#include "engine/dialogs/file_chooser_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "engine/asset_root.h"

namespace engine {
namespace {

// The loader's last error (its text often begins with the path again), with the path in front.
std::string load_failure(const std::string& path) {
    const char* error = dlerror();
    std::string reason = error ? error : "unknown error";
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    return "Could not load module " + path + ": " + reason;
}

}  // namespace

std::string file_chooser_module_in(const std::string& folder) {
    return (std::filesystem::path(folder) / TALVEN_FILE_CHOOSER_MODULE).string();
}

std::string file_chooser_module_path() {
    return file_chooser_module_in(std::filesystem::path(executable_path()).parent_path().string());
}

void FileChooserModule::CloseModule::operator()(void* handle) const { dlclose(handle); }

FileChooserModule::FileChooserModule(std::string path) : path_(std::move(path)) {}

void FileChooserModule::start() {
    if (started_) return;
    started_ = true;
    loader_ = std::jthread([this] { load(); });
}

// On the loading thread. Every function is resolved now, so that a missing library shows here
// and not at a later call. The module is never unmapped (RTLD_NODELETE): GTK, once started,
// leaves threads and registered types behind that cannot be unloaded.
void FileChooserModule::load() {
    std::unique_ptr<void, CloseModule> handle(dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!handle) {
        failure_ = load_failure(path_);
    } else if (void* entry = dlsym(handle.get(), kMakeModuleFileDialogs)) {
        make_ = reinterpret_cast<MakeModuleFileDialogs*>(entry);
        handle_ = std::move(handle);
    } else {
        failure_ = load_failure(path_);
    }
}

void FileChooserModule::wait() {
    start();
    if (loader_.joinable()) loader_.join();
}

const std::string& FileChooserModule::failure() {
    wait();
    return failure_;
}

std::unique_ptr<FileDialogs> FileChooserModule::make_dialogs() {
    wait();
    return std::unique_ptr<FileDialogs>(make_ ? make_() : nullptr);
}

}  // namespace engine
