#pragma once
// The text layer's font registry: fonts by name, in the order registered, each opened once per
// size. The first one is the default font, the one every text uses.
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

struct RegisteredFont {
    std::string name;
    std::string path;
};

// The name the default font is registered under.
inline constexpr const char* kDefaultFontName = "default";

// Makes the font file at `path` the default font, first in the registry under kDefaultFontName.
void register_default_font(const std::string& path);
// Registers a further font under `name`, after those already registered; registering a name
// again gives it the new file and keeps its place.
void register_font(const std::string& name, const std::string& path);
const std::vector<RegisteredFont>& registered_fonts();
const std::string& default_font_path();

// The default font at a size, or nullptr when none is registered or it cannot be opened.
TTF_Font* default_font(int size);
// A registered font at a size, or nullptr when no font has that name or it cannot be opened.
TTF_Font* registered_font(const std::string& name, int size);

}  // namespace engine
