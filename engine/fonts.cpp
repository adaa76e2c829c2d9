#include "engine/fonts.h"

#include <map>
#include <memory>

namespace engine {
namespace {

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct FontRegistry {
    std::string path;
    std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> by_size;
};

FontRegistry& registry() {
    static FontRegistry r;
    return r;
}

}  // namespace

void register_default_font(const std::string& path) {
    registry().path = path;
    registry().by_size.clear();
}

const std::string& default_font_path() { return registry().path; }

TTF_Font* default_font(int size) {
    FontRegistry& r = registry();
    auto it = r.by_size.find(size);
    if (it != r.by_size.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(r.path.c_str(), size);
    r.by_size[size].reset(font);
    return font;
}

}  // namespace engine
