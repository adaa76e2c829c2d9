#pragma once
// The asset layer: the asset root, the libraries registered by manifest path, and
// the pictures that preloading has decoded.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/picture.h"

namespace engine {

// A manifest lists the assets of one library:
//   {"name": "default", "assets": [{"id": "assets/images/grid.png", "type": "image"}]}
// Every path is relative to the asset root; the id is the name code asks for.
struct AssetLibrary {
    std::string name;
    std::map<std::string, std::shared_ptr<const Picture>> pictures;
};

class Assets {
public:
    std::string default_root_path;
    std::map<std::string, std::string> library_paths;  // library name -> manifest path

    // A library already loaded, or nullptr.
    AssetLibrary* get_library(const std::string& name);

    // Loads the library registered under `name` from its manifest path, decoding
    // every picture it lists. Throws std::runtime_error with the reason when the
    // manifest is missing or unreadable, or an asset cannot be loaded.
    AssetLibrary& load_library(const std::string& name);

    // A preloaded picture by its id, searched in every loaded library; nullptr when absent.
    std::shared_ptr<const Picture> get_picture(const std::string& id) const;

private:
    std::map<std::string, std::unique_ptr<AssetLibrary>> libraries_;
};

// The process's asset layer.
Assets& assets();

}  // namespace engine
