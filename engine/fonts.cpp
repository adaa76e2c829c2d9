/*
 * Keeps one process-wide list of named font files and a cache of opened fonts keyed by path and
 * size. The register functions edit the list, and default_font and registered_font look up a path
 * there and pass it to open_font. open_font opens each path and size pair once and keeps the
 * handle until the registry is destroyed at exit. The default font is simply the first entry,
 * which register_default_font puts there.
 */
#include "engine/fonts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace engine {
namespace {

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct FontRegistry {
    std::vector<RegisteredFont> fonts;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontDeleter>> opened;  // by path and size
};

FontRegistry& registry() {
    static FontRegistry r;
    return r;
}

std::vector<RegisteredFont>::iterator find_font(const std::string& name) {
    std::vector<RegisteredFont>& fonts = registry().fonts;
    return std::find_if(fonts.begin(), fonts.end(), [&](const RegisteredFont& f) { return f.name == name; });
}

// A failed open is stored too, as a null handle, so later calls with the same path and size return
// nullptr without trying again.
TTF_Font* open_font(const std::string& path, int size) {
    auto& opened = registry().opened;
    auto key = std::make_pair(path, size);
    auto it = opened.find(key);
    if (it != opened.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    opened[key].reset(font);
    return font;
}

}  // namespace

void register_default_font(const std::string& path) {
    std::vector<RegisteredFont>& fonts = registry().fonts;
    auto it = find_font(kDefaultFontName);
    if (it != fonts.end()) fonts.erase(it);
    // Erasing first leaves a single default entry, and inserting at the front makes it first even
    // when other fonts were registered earlier.
    fonts.insert(fonts.begin(), RegisteredFont{kDefaultFontName, path});
}

void register_font(const std::string& name, const std::string& path) {
    auto it = find_font(name);
    if (it != registry().fonts.end())
        it->path = path;
    else
        registry().fonts.push_back(RegisteredFont{name, path});
}

const std::vector<RegisteredFont>& registered_fonts() { return registry().fonts; }

const std::string& default_font_path() {
    static const std::string none;
    return registry().fonts.empty() ? none : registry().fonts.front().path;
}

TTF_Font* default_font(int size) {
    return registry().fonts.empty() ? nullptr : open_font(registry().fonts.front().path, size);
}

TTF_Font* registered_font(const std::string& name, int size) {
    auto it = find_font(name);
    return it == registry().fonts.end() ? nullptr : open_font(it->path, size);
}

}  // namespace engine
