#pragma once
// Fixes the asset root, registers the two built-in fonts and queues the asset library "default"
// for preloading.
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/config.h"

namespace shell {

class ManifestResources {
public:
    static std::vector<engine::AssetLibrary*> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;

    static void init(const engine::ConfigRecord* config);
    // The same with the executable's path and working directory given, for tests.
    static void init(const engine::ConfigRecord* config, const std::string& executable_path,
                     const std::string& working_dir);
};

}  // namespace shell
