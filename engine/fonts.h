#pragma once
// The text layer's font registry: the default font, opened once per size.
#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine {

void register_default_font(const std::string& path);
const std::string& default_font_path();
// The default font at a size, or nullptr when it cannot be opened.
TTF_Font* default_font(int size);

}  // namespace engine
