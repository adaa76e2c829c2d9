#pragma once
// Loads the queued asset libraries, then calls the completion functions once.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace engine {

class Preloader {
public:
    void add_library(AssetLibrary* library) { libraries_.push_back(library); }
    void add_library_name(const std::string& name) { names_.push_back(name); }
    void on_complete(std::function<void()> f) { complete_.push_back(std::move(f)); }
    // Loads every library queued by name from its manifest path (throws on failure), then completes.
    void load();

private:
    std::vector<AssetLibrary*> libraries_;
    std::vector<std::string> names_;
    std::vector<std::function<void()>> complete_;
};

}  // namespace engine
