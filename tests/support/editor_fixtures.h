#pragma once
// Helpers for scenario tests of the running editor: pictures of one colour and of
// solid tiles, showing a tileset, a file-dialog stand-in that records its calls, scripted
// random numbers, and where a map cell lies on the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tilemap.h"
#include "editor/tileset.h"
#include "engine/dialogs/file_dialogs.h"
#include "engine/game.h"
#include "engine/image/picture.h"
#include "headless_editor.h"

namespace test_support {

inline constexpr uint32_t kPictureColor = 0xFF408060;

// A picture of one colour.
inline std::shared_ptr<engine::Picture> solid_picture(int width, int height, uint32_t argb = kPictureColor) {
    auto p = std::make_shared<engine::Picture>();
    p->width = width;
    p->height = height;
    p->pixels.assign(static_cast<size_t>(width) * height, argb);
    return p;
}

// Opaque colours of the tiles of `solid_tiles`, by id.
inline uint32_t tile_colour(int id) {
    static const uint32_t colours[] = {0xFF102030, 0xFFE04020, 0xFF20C040, 0xFF2040E0,
                                       0xFFE0E020, 0xFF20E0E0, 0xFFE020E0, 0xFF808080};
    return colours[id % 8];
}

// A picture of `columns` x `rows` tiles of `tile` pixels; tile id n is filled with
// tile_colour(n).
inline std::shared_ptr<const engine::Picture> solid_tiles(int tile = 16, int columns = 4, int rows = 2) {
    auto p = std::make_shared<engine::Picture>();
    p->width = tile * columns;
    p->height = tile * rows;
    p->pixels.resize(static_cast<size_t>(p->width) * p->height);
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x)
            p->pixels[static_cast<size_t>(y) * p->width + x] = tile_colour((y / tile) * columns + x / tile);
    return p;
}

// What the tile-size dialog does on OK: set the tile size, then show the picture.
// Until the tileset view's own command is written, the same state is set up here.
inline void show_tileset(HeadlessEditor& h, std::shared_ptr<const engine::Picture> picture, int tile = 16) {
    editor::PlayState& e = h.editor();
    e.tile_size.set(tile, tile);
    e.show_tileset(picture);
    if (!e.tileset_loaded) {
        e.tileset_loaded = true;
        e.tileset->update_tileset(picture);
        e.current_tiles = {{0}};
        e.update_tilemap();
    }
}

// A running editor with the 4 x 2 solid tileset of 16 x 16 tiles shown.
struct EditorWithTiles {
    HeadlessEditor h;
    explicit EditorWithTiles(engine::FileDialogs* dialogs = nullptr) : h(1280, 720, dialogs) {
        show_tileset(h, solid_tiles());
        h.step();
    }
    editor::PlayState& e() { return h.editor(); }
};

// Screen pixel at the centre of map cell (column, row) for 16 x 16 tiles, the
// 960 x 720 map view, and the view's current zoom and scroll; the map is centred
// on the view's centre.
struct ScreenPoint {
    int x, y;
};
inline ScreenPoint cell_centre(const editor::PlayState& e, int column, int row) {
    const engine::Camera& cam = *e.map_cam;
    const double left = cam.width * 0.5 - e.tilemap_width * 8.0, top = cam.height * 0.5 - e.tilemap_height * 8.0;
    const double wx = left + column * 16 + 8, wy = top + row * 16 + 8;
    const double off_x = cam.width * (cam.zoom - 1) / (2 * cam.zoom), off_y = cam.height * (cam.zoom - 1) / (2 * cam.zoom);
    return {static_cast<int>((wx - cam.scroll.x - off_x) * cam.zoom) + cam.x,
            static_cast<int>((wy - cam.scroll.y - off_y) * cam.zoom) + cam.y};
}

// Random numbers from a list (then 0), counting the draws.
struct ScriptedRandom {
    std::vector<double> values;
    size_t draws = 0;
    void install(engine::Game& g) {
        g.random = [this] { return draws < values.size() ? values[draws++] : (++draws, 0.0); };
    }
};

// File dialogs that answer from a script and count how often they were asked.
class RecordingFileDialogs : public engine::FileDialogs {
public:
    std::optional<std::vector<std::string>> open_answer;  // nothing: cancelled
    std::optional<std::string> save_answer;
    int open_calls = 0;
    int save_calls = 0;

    std::optional<std::vector<std::string>> open_file(const std::string&, const std::string&,
                                                      const engine::FileFilter*) override {
        ++open_calls;
        return open_answer;
    }
    std::optional<std::string> save_file(const std::string&, const std::string&, const std::string&,
                                         const engine::FileFilter*) override {
        ++save_calls;
        return save_answer;
    }
};

}  // namespace test_support
