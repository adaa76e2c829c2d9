#include "engine/game.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "engine/rect_cover.h"
#include "engine/render_context.h"
#include "engine/tilemap.h"

namespace engine {
namespace {
Game* running_game = nullptr;
}

Game& game() {
    if (!running_game) throw std::logic_error("no game is running");
    return *running_game;
}

bool has_game() { return running_game != nullptr; }

Camera* CameraList::add(std::unique_ptr<Camera> camera) {
    Camera* raw = camera.get();
    owned_.push_back(std::move(camera));
    list_.push_back(raw);
    return raw;
}

void CameraList::reset(int width, int height, double zoom) {
    list_.clear();
    owned_.clear();
    add(std::make_unique<Camera>(0, 0, width, height, zoom));
}

Game::Game(const GameSettings& settings, int stage_width, int stage_height, StateFactory initial_state)
    : width(settings.width > 0 ? settings.width : stage_width),
      height(settings.height > 0 ? settings.height : stage_height),
      zoom(settings.zoom),
      initial_state_(std::move(initial_state)),
      clock_(settings.update_rate, settings.draw_rate),
      draw_rate_(settings.draw_rate),
      start_fullscreen_(settings.start_fullscreen) {
    running_game = this;
    cameras.reset(width, height, zoom);
    auto engine_rng = std::make_shared<std::mt19937_64>(std::random_device{}());
    random = [engine_rng] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine_rng); };
}

Game::~Game() {
    state_.reset();
    requested_state_.reset();
    if (running_game == this) running_game = nullptr;
}

void Game::set_stage_frame_rate(int rate) {
    stage_frame_rate_ = rate;
    if (on_stage_frame_rate) on_stage_frame_rate(rate);
}

void Game::start(double now_ms) {
    start_ms_ = now_ms;
    last_ticks_ = 0;
    if (on_display_fullscreen) on_display_fullscreen(start_fullscreen_);
    set_stage_frame_rate(draw_rate_);
    requested_state_ = initial_state_();
    elapsed = 0;
    switch_state();
}

void Game::request_state(std::unique_ptr<State> next) {
    if (next && (!state_ || state_->switch_to(*next))) requested_state_ = std::move(next);
}

void Game::reset_state() {
    if (state_) request_state(state_->make_fresh());
}

void Game::reset_inputs() { input.reset(); }

void Game::switch_state() {
    cameras.reset(width, height, zoom);
    reset_inputs();
    state_.reset();
    state_ = std::move(requested_state_);
    if (state_) state_->create();
}

bool Game::frame(double now_ms) {
    double ticks = now_ms - start_ms_;
    double frame_elapsed = ticks - last_ticks_;
    last_ticks_ = ticks;
    if (!focused_) return false;
    int steps = clock_.advance(frame_elapsed);
    for (int i = 0; i < steps; ++i) step();
    return true;
}

void Game::step() {
    if (requested_state_) switch_state();
    if (!state_ || !state_->active || !state_->exists) return;
    elapsed = clock_.step_seconds();
    input.apply_step();
    ++steps_run_;
    state_->try_update(elapsed);
}

// A camera whose whole rectangle a later camera with an opaque background
// clears again leaves nothing on the screen: it is not drawn at all.
static std::vector<bool> hidden_cameras(const std::vector<Camera*>& list) {
    std::vector<bool> hidden(list.size(), false);
    std::vector<SDL_Rect> opaque_above;
    for (size_t i = list.size(); i-- > 0;) {
        const Camera& cam = *list[i];
        SDL_Rect rect{cam.x, cam.y, cam.width, cam.height};
        hidden[i] = covered_by(rect, opaque_above);
        if (cam.has_opaque_background()) opaque_above.push_back(rect);
    }
    return hidden;
}

bool Game::covers_whole_area() const {
    if (!state_) return false;
    std::vector<SDL_Rect> opaque;
    for (const Camera* cam : cameras.list())
        if (cam->has_opaque_background()) opaque.push_back({cam->x, cam->y, cam->width, cam->height});
    return covered_by({0, 0, width, height}, opaque);
}

// The tile layers the state draws in `cam`, in order; empty when something else
// draws there too.
static std::vector<Tilemap*> tile_layers_in(const State& state, const Camera& cam) {
    std::vector<Tilemap*> layers;
    for (Basic* m : state.members) {
        if (!m || !m->exists || !m->visible || !m->draws_in(&cam)) continue;
        auto* layer = dynamic_cast<Tilemap*>(m);
        if (!layer) return {};
        layers.push_back(layer);
    }
    return layers;
}

static bool is_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A view of the state's tile layers alone is drawn through its kept picture, with
// every renderer (blending costs the CPU with a software renderer), and an open
// sub-state over it. While no layer draws, the view is its background alone, as
// quickly filled as copied. False when the view is drawn afresh.
bool Game::draw_kept_picture(SDL_Renderer* renderer, Camera& cam) {
    if (!cam.keeps_picture || !cam.has_opaque_background()) return false;
    if (state_->sub_state() && !state_->persistent_draw) return false;
    const std::vector<Tilemap*> layers = tile_layers_in(*state_, cam);
    const bool drawn =
        std::any_of(layers.begin(), layers.end(), [](const Tilemap* layer) { return layer->draws_anything(); });
    if (!drawn || !cam.picture.draw(renderer, cam, layers)) return false;
    state_->draw_sub_state({renderer, &cam});
    return true;
}

// The cameras as drawn: their order, rectangles, zooms, scrolls and backgrounds.
static void record_cameras(const std::vector<Camera*>& list, LookRecord& look) {
    look.add(list.size());
    for (const Camera* cam : list)
        look.add(cam, cam->x, cam->y, cam->width, cam->height, cam->zoom, cam->initial_zoom, cam->scroll.x,
                 cam->scroll.y, cam->bg_color);
}

// Under a sub-state the frame is kept, and composed again whenever the record of
// what it shows changes, through input or not.
bool Game::draw_kept_frame(SDL_Renderer* renderer) {
    if (!keeps_frames || !state_->sub_state() || !is_software(renderer) || !covers_whole_area()) return false;
    frame_look_.clear();
    record_cameras(cameras.list(), frame_look_);
    if (!state_->record_look_with_sub_state(frame_look_)) return false;
    return kept_frame_.draw(renderer, width, height, frame_look_, [&] { draw_afresh(renderer); });
}

void Game::draw(SDL_Renderer* renderer) {
    if (!state_) return;
    if (draw_kept_frame(renderer)) return;
    kept_frame_.forget();
    draw_afresh(renderer);
}

void Game::draw_afresh(SDL_Renderer* renderer) {
    RenderContext ctx{renderer, nullptr};
    const std::vector<Camera*>& list = cameras.list();
    const std::vector<bool> hidden = hidden_cameras(list);
    for (size_t i = 0; i < list.size(); ++i) {
        if (hidden[i]) continue;
        Camera* cam = list[i];
        SDL_Rect clip{cam->x, cam->y, cam->width, cam->height};
        SDL_RenderSetClipRect(renderer, &clip);
        if (draw_kept_picture(renderer, *cam)) continue;
        ctx.camera = cam;
        if (cam->has_opaque_background()) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            set_draw_color(renderer, cam->bg_color);
            SDL_RenderFillRect(renderer, &clip);
        } else {
            ctx.fill_camera(cam->bg_color);
        }
        state_->draw_with_sub_state(ctx);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Every press ends at the loss, and none that comes while the focus is away
// counts, so nothing made before the focus returns fires after it.
void Game::focus_lost() {
    if (!focused_) return;
    focused_ = false;
    set_stage_frame_rate(kFocusLostFrameRate);
    input.close();
}

void Game::focus_gained() {
    if (focused_) return;
    focused_ = true;
    set_stage_frame_rate(draw_rate_);
    input.open();
}

}  // namespace engine
