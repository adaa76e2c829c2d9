// The editor's update step: its stages in order, the input map, pan, zoom, the
// pointer in map pixels and cells, the info and status lines, and the reset.
#include <cmath>
#include <cstdio>

#include "editor/play_state.h"
#include "editor/selection_box.h"
#include "editor/tilemap.h"
#include "editor/tools/cell_math.h"
#include "engine/game.h"

namespace editor {

namespace key = engine::key;

static constexpr double kStatusSeconds = 5.0;
static constexpr double kZoomPerWheelUnit = 0.1;

void PlayState::update(double elapsed) {
    engine::Game& g = engine::game();
    engine::State::update(elapsed);
    run_status_timer(elapsed);
    if (!tileset_loaded && (g.mouse.left.just_pressed() || g.keys.just_pressed('T'))) load_tileset();
    selection_box->visible = tileset_loaded;
    load_text->visible = !tileset_loaded;
    if (!tileset_loaded) return;

    if (g.mouse.left.just_pressed()) last_tile = Cell{-1, -1};  // a new stroke begins
    if (check_save() || check_load() || set_pan()) return;
    last_mouse_pos.reset();
    mouse_click_tileset();
    mouse_click_tilemap();
    camera_zoom(g.mouse.wheel * kZoomPerWheelUnit);
    set_info_text();
    run_key_commands();
    if (g.keys.pressed(key::CONTROL) && g.keys.just_pressed('T')) load_tileset();
    if (g.keys.pressed(key::ALT) && g.keys.just_pressed('R')) g.reset_state();
}

void PlayState::run_key_commands() {
    const engine::Keyboard& keys = engine::game().keys;
    // Independent tests: several commands can run in one step, in this order.
    if (keys.just_pressed('W')) push_up();
    if (keys.just_pressed('S')) push_down();
    if (keys.just_pressed('A')) push_left();
    if (keys.just_pressed('D')) push_right();
    if (keys.just_pressed('Q')) trim();
    if (keys.just_pressed('G')) swap_grid();
    if (keys.just_pressed(key::UP)) offset_current_tiles(-tileset_width_in_tiles);
    if (keys.just_pressed(key::DOWN)) offset_current_tiles(tileset_width_in_tiles);
    if (keys.just_pressed(key::LEFT)) offset_current_tiles(-1);
    if (keys.just_pressed(key::RIGHT)) offset_current_tiles(1);
}

bool PlayState::set_pan() {
    const engine::Game& g = engine::game();
    if (!(g.mouse.left.pressed() && g.keys.pressed(key::SPACE))) return false;
    if (last_mouse_pos) {
        map_cam->scroll.x += (last_mouse_pos->x - g.mouse.x) / map_cam->zoom;
        map_cam->scroll.y += (last_mouse_pos->y - g.mouse.y) / map_cam->zoom;
    }
    last_mouse_pos = engine::Point{static_cast<double>(g.mouse.x), static_cast<double>(g.mouse.y)};
    return true;
}

void PlayState::camera_zoom(double a, std::optional<double> b) {
    if (a == 0 && b.value_or(0) == 0) return;
    // The arguments only decide whether to zoom; the amount comes from the wheel again.
    double z = engine::game().mouse.wheel * kZoomPerWheelUnit + map_cam->zoom;
    if (z < min_zoom) z = min_zoom;
    if (z > max_zoom) z = max_zoom;
    map_cam->zoom = z;
}

engine::Point PlayState::pointer_on_layer() const {
    const engine::Game& g = engine::game();
    engine::Point p = map_cam->position_in_view(g.mouse.x, g.mouse.y);
    p.add_point(map_cam->scroll).add_point(tilemap->offset);
    return p;
}

engine::Point PlayState::get_mouse_tilemap_pos() const {
    engine::Point p = pointer_on_layer();
    p.x -= grid->x;
    p.y -= grid->y;
    return p;
}

Cell PlayState::map_cell_at(double map_x, double map_y) const {
    return map_cell(map_x, map_y, static_cast<int>(tile_size.x), static_cast<int>(tile_size.y));
}

// Kept in doubles: far beyond a huge map, or after a long pan, a column lies past
// the int range, and the info line shows it as it is.
engine::Point PlayState::get_map_coord_from_point(const engine::Point& p) const {
    return {std::floor(p.x / static_cast<int>(tile_size.x)), std::floor(p.y / static_cast<int>(tile_size.y))};
}

std::string format_zoom(double zoom) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", zoom);
    return buffer;
}

// floor(v) in decimal, exactly, whatever its size: no integer type is asked to
// hold it. The sum with +0 turns -0 into 0.
static std::string whole(double v) {
    char buffer[400];  // the largest double has 309 digits
    std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(v) + 0.0);
    return buffer;
}

void PlayState::set_info_text() {
    engine::Point p = get_mouse_tilemap_pos();
    engine::Point cell = get_map_coord_from_point(p);
    info_text->set_text("MAP SIZE: " + std::to_string(tilemap_width) + " x " + std::to_string(tilemap_height) +
                        " | MOUSE x: " + whole(cell.x) + ", y: " + whole(cell.y) + " / x: " + whole(p.x) +
                        ", y: " + whole(p.y) + " | ZOOM: " + format_zoom(map_cam->zoom));
}

void PlayState::set_status(const std::string& message) {
    status_text->set_text(message);
    status_timer = kStatusSeconds;
}

void PlayState::run_status_timer(double elapsed) {
    if (status_timer <= 0) return;
    status_timer -= elapsed;
    if (status_timer <= 0) status_text->set_text("");
}

}  // namespace editor
