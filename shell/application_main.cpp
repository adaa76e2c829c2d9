/*
 * Runs start-up in order: the compiled-in configuration, command-line overrides, the application,
 * asset registration, and then preloading, whose completion creates the display root. The event
 * loop runs only if that root was created. run_process turns an escaping exception into an error
 * box and -1.
 */
#include "shell/application_main.h"

#include <exception>

#include "engine/preloader.h"
#include "shell/app_config.h"
#include "shell/manifest_resources.h"

namespace shell {

int ApplicationMain::main(const std::vector<std::string>& args) {
    engine::ConfigRecord config = make_app_config();
    engine::apply_command_line(config, args);
    return create(config);
}

int ApplicationMain::create(engine::ConfigRecord& config) {
    engine::Application app(config);
    ManifestResources::init(&config);

    engine::Preloader preloader;
    std::unique_ptr<DocumentClass> document;
    // Captures app and document by reference, which stay valid only while create runs.
    preloader.on_complete([&] { document = start(app); });
    for (engine::AssetLibrary* library : ManifestResources::preloadLibraries) preloader.add_library(library);
    for (const std::string& name : ManifestResources::preloadLibraryNames) preloader.add_library_name(name);
    preloader.load();

    // If preloading never completed, no document exists, and 0 is returned without entering the
    // loop.
    int code = document ? app.exec(document->game()) : 0;
    document.reset();  // the game and its textures go before the renderer and the window
    return code;
}

std::unique_ptr<DocumentClass> ApplicationMain::start(engine::Application& stage) {
    return std::make_unique<DocumentClass>(stage);
}

int run_process(const std::vector<std::string>& args) {
    try {
        return ApplicationMain::main(args);
    } catch (const std::exception& e) {
        engine::show_error_box("Error", e.what());
    } catch (...) {
        engine::show_error_box("Error", "unknown error");
    }
    return -1;
}

}  // namespace shell
