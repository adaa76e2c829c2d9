/*
 * Keeps the process-wide asset store. A library named in library_paths is loaded once from its
 * JSON manifest, and each of its image entries is decoded from the asset root. Later lookups by
 * library name or by picture id read only the libraries already loaded.
 */
#include "engine/assets.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/image/picture_decoder.h"

namespace engine {

Assets& assets() {
    static Assets instance;
    return instance;
}

AssetLibrary* Assets::get_library(const std::string& name) {
    auto it = libraries_.find(name);
    return it == libraries_.end() ? nullptr : it->second.get();
}

static std::string read_manifest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the asset manifest " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read the asset manifest " + path);
    return text.str();
}

AssetLibrary& Assets::load_library(const std::string& name) {
    // A library already loaded is returned without its manifest being read again.
    if (AssetLibrary* loaded = get_library(name)) return *loaded;
    auto path_it = library_paths.find(name);
    if (path_it == library_paths.end()) throw std::runtime_error("no asset library named " + name);
    const std::string& manifest_path = path_it->second;

    std::string text = read_manifest(manifest_path);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("assets") || !doc["assets"].IsArray())
        throw std::runtime_error("the asset manifest " + manifest_path + " is not a valid manifest");

    auto library = std::make_unique<AssetLibrary>();
    library->name = name;
    for (const auto& entry : doc["assets"].GetArray()) {
        if (!entry.IsObject() || !entry.HasMember("id") || !entry["id"].IsString())
            throw std::runtime_error("the asset manifest " + manifest_path + " has an entry without an id");
        std::string id = entry["id"].GetString();
        std::string type = entry.HasMember("type") && entry["type"].IsString() ? entry["type"].GetString() : "";
        // Entries of any other type, or with no type, are skipped, but they still need a string
        // id.
        if (type != "image") continue;
        std::string why;
        auto picture = decode_picture_file(default_root_path + id, &why);
        if (!picture) throw std::runtime_error("cannot load the asset " + default_root_path + id + ": " + why);
        // An id listed twice keeps the picture decoded last.
        library->pictures[id] = std::make_shared<const Picture>(std::move(*picture));
    }
    // The library is stored only after every entry has decoded, so a throw above leaves no
    // half-filled library behind; the reference stays valid after the move because the object
    // lives on the heap.
    AssetLibrary& result = *library;
    libraries_[name] = std::move(library);
    return result;
}

std::shared_ptr<const Picture> Assets::get_picture(const std::string& id) const {
    // Libraries are searched in name order, so when two hold the same id, the one whose name sorts
    // first wins.
    for (const auto& [name, library] : libraries_) {
        auto it = library->pictures.find(id);
        if (it != library->pictures.end()) return it->second;
    }
    return nullptr;
}

}  // namespace engine
