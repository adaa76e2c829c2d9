// The load and save commands: tileset pictures, and the map file.
#include "editor/dialogs/tile_dimensions_dialog.h"
#include "editor/files/file_utils.h"
#include "editor/play_state.h"
#include "engine/game.h"

namespace editor {

namespace key = engine::key;

// Does nothing when there are no dialogs or the image load returns nothing. `tileset_file` and the
// status are set while the dimensions dialog is still open.
void PlayState::load_tileset() {
    engine::Game& g = engine::game();
    if (!g.dialogs) return;
    std::optional<ImageResult> image = FileUtils::load_image(*g.dialogs);
    if (!image) return;
    tileset_file = image->name;
    open_sub_state(std::make_unique<TileDimensionsDialog>(std::make_shared<const engine::Picture>(std::move(image->img))));
    set_status("LOADED TILESET: " + *tileset_file);
}

static constexpr const char* kSaveFailed = "SAVE FAILED: ";

static void save_map(PlayState& editor, bool save_as) {
    engine::Game& g = engine::game();
    if (!g.dialogs) return;
    const SaveOutcome outcome =
        FileUtils::save_json(*g.dialogs, editor.tileset_file.value_or(""), editor.tilemap_array, save_as);
    if (outcome.cancelled) return;
    if (outcome.saved.kind != engine::SafeSaveResult::Kind::Saved) {
        // Gives, for example, "SAVE FAILED: /maps/a.json (write failed: No space left on device)".
        // The path and its space are left out when the path is empty.
        editor.set_status(std::string(kSaveFailed) + (outcome.path.empty() ? "" : outcome.path + " ") + "(" +
                          outcome.saved.error + ")");
    } else if (editor.status_text->text().starts_with(kSaveFailed)) {
        // A save shows no message, but an earlier failure must not stand over it.
        editor.status_text->set_text("");
        // A zero timer means `run_status_timer` leaves the cleared line alone.
        editor.status_timer = 0;
    }
}

bool PlayState::check_save() {
    const engine::Keyboard& keys = engine::game().keys;
    // Control+Shift+S is tested first, because the Control+S test below would also match it.
    if (keys.pressed(key::CONTROL) && keys.pressed(key::SHIFT) && keys.just_pressed('S')) {
        save_map(*this, true);
        return true;
    }
    if (keys.pressed(key::CONTROL) && keys.just_pressed('S')) {
        save_map(*this, false);
        return true;
    }
    return false;
}

bool PlayState::check_load() {
    const engine::Keyboard& keys = engine::game().keys;
    // Returns true even when the dialog is cancelled, so the update step ends here for this frame.
    if (!(keys.pressed(key::CONTROL) && keys.just_pressed('O'))) return false;
    load_json();
    return true;
}

void PlayState::load_json() {
    engine::Game& g = engine::game();
    if (!g.dialogs) return;
    MapLoad loaded = FileUtils::load_json(*g.dialogs);
    if (loaded.cancelled) return;
    MapReadResult& read = loaded.read;
    if (read.kind == MapReadResult::Kind::Failed) {
        set_status("MAP NOT LOADED: " + loaded.path + " (" + read.error + ")");
        return;
    }
    // Any kind other than `Map` or `Failed` leaves the map and the status as they were.
    if (read.kind != MapReadResult::Kind::Map) return;
    tilemap_array = std::move(read.rows);
    std::string message = "LOADED MAP: " + loaded.path;
    // Notes the tileset the file names when it differs from the loaded one.
    if (read.tileset != tileset_file.value_or("")) message += " (ORIGINAL TILES: " + read.tileset + ")";
    set_status(message);
    // Rebuilds the layer and grid when the loaded map's size differs from the shown one.
    update_tilemap();
}

}  // namespace editor
