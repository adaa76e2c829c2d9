/*
 * Prepares assets for start-up: it finds the asset root, registers two fonts and queues the
 * "default" library for the preloader, either as an already loaded library or by its name.
 */
#include "shell/manifest_resources.h"

#include "engine/asset_root.h"
#include "engine/fonts.h"

namespace shell {

std::vector<engine::AssetLibrary*> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

void ManifestResources::init(const engine::ConfigRecord* config) {
    init(config, engine::executable_path(), engine::working_directory());
}

void ManifestResources::init(const engine::ConfigRecord* config, const std::string& executable_path,
                             const std::string& working_dir) {
    // Cleared first, so a second call to init queues "default" once, not twice.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    std::string root = engine::asset_root(config, executable_path, working_dir);
    engine::Assets& assets = engine::assets();
    assets.default_root_path = root;
    // The game framework's two built-in fonts, the default text font first; the texts use the default.
    engine::register_default_font(root + "assets/fonts/default.pcf");
    engine::register_font("Monsterrat", root + "assets/fonts/monsterrat.pcf");
    // The root is joined to these paths without a separator, so it must already end with one. The
    // library's path is set before the library is looked up.
    assets.library_paths["default"] = root + "manifest/default.json";
    if (engine::AssetLibrary* library = assets.get_library("default"))
        preloadLibraries.push_back(library);
    else
        preloadLibraryNames.push_back("default");
}

}  // namespace shell
