#pragma once
// The editor: one game state holding the map, the tileset, the selection, the
// four views and the texts, and running the tools from its update step.
#include <memory>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/tools/cell.h"
#include "editor/tools/tile_rows.h"
#include "engine/camera.h"
#include "engine/image/picture.h"
#include "engine/point.h"
#include "engine/state.h"
#include "engine/text.h"
#include "engine/tilemap.h"

namespace editor {

class Tilemap;
class Tileset;
class SelectionBox;

// The zoom as the info line prints it: at most 15 significant digits.
std::string format_zoom(double zoom);

class PlayState : public engine::State {
public:
    // The running editor; set first thing in every `create`, never cleared.
    static PlayState* i;

    PlayState();
    ~PlayState() override;

    // Cameras belong to the game's camera list.
    std::unique_ptr<Tilemap> tilemap;
    std::unique_ptr<Tileset> tileset;
    std::unique_ptr<engine::Tilemap> grid;
    std::unique_ptr<SelectionBox> selection_box;
    engine::Camera* map_cam = nullptr;
    engine::Camera* tileset_cam = nullptr;
    engine::Camera* object_palette_cam = nullptr;
    engine::Camera* ui_cam = nullptr;
    engine::Point map_cam_size;
    engine::Point tileset_cam_size;
    engine::Point object_palette_cam_size;
    std::optional<std::string> tileset_file;
    engine::Point tile_size{16, 16};
    EditorState state = EditorState::PLACE_TILE;
    Selection current_tiles{{0}};
    int padding = 8;
    Map tilemap_array;
    int tilemap_width = 16;
    int tilemap_height = 9;
    int tileset_width_in_tiles = 16;
    int tileset_height_in_tiles = 16;
    std::optional<engine::Point> last_mouse_pos;
    bool tileset_loaded = false;
    std::unique_ptr<engine::Text> load_text;
    std::unique_ptr<engine::Text> info_text;
    double min_zoom = 1.0;
    double max_zoom = 2.0;
    std::optional<Cell> mouse_down_pt;
    std::optional<Cell> mouse_up_pt;
    std::unique_ptr<engine::Text> status_text;
    double status_timer = 0.0;
    Cell last_tile{-1, -1};
    int grid_pos = -1;

    // Set-up.
    void create() override;
    std::unique_ptr<engine::State> make_fresh() const override;
    void init_cams();
    void init_array();
    void init_tilemap();
    void init_tileset();
    void init_selection_box();
    void init_text();

    // The update step, pan, zoom, pointer, info and status lines.
    void update(double elapsed) override;
    bool set_pan();
    void camera_zoom(double a, std::optional<double> b = std::nullopt);
    engine::Point get_mouse_tilemap_pos() const;
    // The pointer in the map view's world with the view's scroll and the layer's
    // drawing offset undone: the layer's position plus the map position.
    engine::Point pointer_on_layer() const;
    // The map cell under a map position, as the info line and the painting tools see it.
    Cell map_cell_at(double map_x, double map_y) const;
    engine::Point get_map_coord_from_point(const engine::Point& p) const;
    void set_info_text();
    void set_status(const std::string& message);
    void run_status_timer(double elapsed);
    // The fresh-press commands of the update step: shift, trim, grid, selection moves.
    void run_key_commands();

    // Map layer and grid overlay.
    void update_tilemap();
    void swap_grid();

    // Shifting and trimming.
    void push_up();
    void push_down();
    void push_left();
    void push_right();
    void trim();

    // Painting.
    void mouse_click_tilemap();
    void on_tilemap_click(double x, double y, const Selection& tiles);
    void paint_to_array(Map& array, const Selection& tiles, int x, int y);
    void paint_random(Map& array, const Selection& tiles, int x, int y);
    void eyedrop(double x, double y);
    void fill(Map& array, const Selection& tiles, int x, int y);

    // Tileset view and selection.
    void mouse_click_tileset();
    void on_tileset_click(double dx, double dy);
    void on_tileset_release(double dx, double dy);
    void place_selection_box();
    void select_tiles(const Selection& tiles);
    void offset_current_tiles(int d);
    void show_tileset(std::shared_ptr<const engine::Picture> picture);

    // Load and save commands.
    void load_tileset();
    bool check_save();
    bool check_load();
    void load_json();
};

}  // namespace editor
