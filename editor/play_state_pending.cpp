// Placeholders for the editor operations that are still being written.
#include "editor/play_state.h"

namespace editor {

void PlayState::load_tileset() {}
bool PlayState::check_save() { return false; }
bool PlayState::check_load() { return false; }
void PlayState::load_json() {}

}  // namespace editor
