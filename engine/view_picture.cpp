#include "engine/view_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/camera.h"

namespace engine {

namespace {

int wrap(int v, int size) { return ((v % size) + size) % size; }

// The screen pixels first .. last - 1 along an axis whose cells lie in c0 .. c1 - 1.
std::pair<int, int> pixels_of(const AxisSamples& axis, int c0, int c1) {
    const auto begin = axis.at.begin() + axis.first, end = axis.at.begin() + axis.last;
    const auto from = std::partition_point(begin, end, [c0](const AxisSample& s) { return s.cell < c0; });
    const auto to = std::partition_point(from, end, [c1](const AxisSample& s) { return s.cell < c1; });
    return {static_cast<int>(from - axis.at.begin()), static_cast<int>(to - axis.at.begin())};
}

// The whole screen pixels, within (-limit, limit), that a scroll by `delta` at `zoom`
// moves a view's content by; `limit` when it is not a whole number of them below it.
int whole_move(double delta, double zoom, int limit) {
    const double moved = delta * zoom;
    return std::isfinite(moved) && std::abs(moved) < limit ? static_cast<int>(std::lround(moved)) : limit;
}

}  // namespace

bool ViewPicture::draw(SDL_Renderer* screen, Camera& cam, const std::vector<Tilemap*>& layers) {
    if (cam.width <= 0 || cam.height <= 0) return false;
    if (!make_picture(screen, cam.width, cam.height)) return false;
    update(cam, layers);
    copy_to_screen(screen, cam);
    return true;
}

bool ViewPicture::make_picture(SDL_Renderer* screen, int w, int h) {
    if (picture_ && screen_ == screen && w_ == w && h_ == h) return true;
    // One column more than the view: with rows not a multiple of 16 bytes apart,
    // copying the wrapped picture costs the same wherever it starts (with 960
    // pixels, some starts made the copy twice as slow).
    picture_ = make_streaming_texture(screen, w + 1, h, kept_picture_format(screen));
    screen_ = screen, w_ = w, h_ = h, valid_ = false;
    if (!picture_) return false;
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    return true;
}

// Composes what changed since the last frame.
void ViewPicture::update(const Camera& cam, const std::vector<Tilemap*>& layers) {
    next_samples_.resize(layers.size());
    // Every layer's change is taken, so that each is seen once.
    std::vector<Tilemap::Change> changes;
    bool everything = !valid_ || cam.bg_color != bg_ || layers != layers_;
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i]->sample(cam, next_samples_[i]);
        changes.push_back(layers[i]->take_picture_change(cam));
        everything = everything || changes.back().everything;
    }
    int dx = 0, dy = 0;
    if (!everything && !shows_as_before()) {
        dx = whole_move(cam.scroll.x - scroll_x_, cam.zoom, w_);
        dy = whole_move(cam.scroll.y - scroll_y_, cam.zoom, h_);
        everything = cam.zoom != zoom_ || dx == w_ || dy == h_ || !shifted_alike(dx, dy);
    }
    std::swap(samples_, next_samples_);
    bg_ = cam.bg_color, layers_ = layers;
    zoom_ = cam.zoom, scroll_x_ = cam.scroll.x, scroll_y_ = cam.scroll.y;
    valid_ = true;
    if (everything) {
        origin_x_ = origin_y_ = 0;
        compose({0, 0, w_, h_});
        return;
    }
    shift_by(dx, dy);
    for (size_t i = 0; i < layers.size(); ++i)
        if (!changes[i].cells.empty()) compose(screen_rect_of(changes[i].cells, samples_[i]));
}

bool ViewPicture::shows_as_before() const {
    for (size_t i = 0; i < samples_.size(); ++i)
        if (!next_samples_[i].shows_as(samples_[i])) return false;
    return true;
}

// Whether screen pixel (x, y) now shows of every layer what (x + dx, y + dy) showed.
bool ViewPicture::shifted_alike(int dx, int dy) const {
    for (size_t i = 0; i < samples_.size(); ++i) {
        const LayerSamples &now = next_samples_[i], &before = samples_[i];
        if (!std::equal(now.columns.at.begin() + std::max(0, -dx), now.columns.at.end() - std::max(0, dx),
                        before.columns.at.begin() + std::max(0, dx)))
            return false;
        if (!std::equal(now.rows.at.begin() + std::max(0, -dy), now.rows.at.end() - std::max(0, dy),
                        before.rows.at.begin() + std::max(0, dy)))
            return false;
    }
    return true;
}

// Moves the picture's content by (-dx, -dy) and composes the strips it uncovers.
void ViewPicture::shift_by(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    origin_x_ = wrap(origin_x_ + dx, w_);
    origin_y_ = wrap(origin_y_ + dy, h_);
    if (dx > 0) compose({w_ - dx, 0, dx, h_});
    if (dx < 0) compose({0, 0, -dx, h_});
    if (dy > 0) compose({0, h_ - dy, w_, dy});
    if (dy < 0) compose({0, 0, w_, -dy});
}

// The view's pixels, counted from its top-left corner, that show the cells.
SDL_Rect ViewPicture::screen_rect_of(const Tilemap::CellSpan& cells, const LayerSamples& samples) const {
    const auto [x0, x1] = pixels_of(samples.columns, cells.c0, cells.c1);
    const auto [y0, y1] = pixels_of(samples.rows, cells.r0, cells.r1);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Composes `area` of the view (counted from its top-left corner) into the picture,
// where the picture wraps it.
void ViewPicture::compose(const SDL_Rect& area) {
    const SDL_Rect view{0, 0, w_, h_};
    SDL_Rect part;
    if (!SDL_IntersectRect(&area, &view, &part)) return;
    const int u = wrap(origin_x_ + part.x, w_), v = wrap(origin_y_ + part.y, h_);
    const int first_w = std::min(part.w, w_ - u), first_h = std::min(part.h, h_ - v);
    compose_piece({part.x, part.y, first_w, first_h}, {u, v, first_w, first_h});
    compose_piece({part.x + first_w, part.y, part.w - first_w, first_h}, {0, v, part.w - first_w, first_h});
    compose_piece({part.x, part.y + first_h, first_w, part.h - first_h}, {u, 0, first_w, part.h - first_h});
    compose_piece({part.x + first_w, part.y + first_h, part.w - first_w, part.h - first_h},
                  {0, 0, part.w - first_w, part.h - first_h});
}

// The background and every layer, blended in order, for `area` of the view, written
// to `in_picture` (of the same size).
void ViewPicture::compose_piece(const SDL_Rect& area, const SDL_Rect& in_picture) {
    if (SDL_RectEmpty(&area)) return;
    void* pixels = nullptr;
    int pitch_bytes = 0;
    if (SDL_LockTexture(picture_.get(), &in_picture, &pixels, &pitch_bytes) != 0) {
        valid_ = false;  // composed afresh at the next frame
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* line =
            reinterpret_cast<uint32_t*>(static_cast<char*>(pixels) + static_cast<size_t>(y - area.y) * pitch_bytes);
        std::fill(line, line + area.w, bg_);
        for (size_t i = 0; i < layers_.size(); ++i) {
            if (i == 0)
                layers_[i]->sample_row<RowMode::OverBackground>(samples_[i], y, area.x, area.x + area.w, line, bg_);
            else
                layers_[i]->sample_row<RowMode::Blend>(samples_[i], y, area.x, area.x + area.w, line);
        }
    }
    SDL_UnlockTexture(picture_.get());
}

// The picture onto the camera's rectangle, unwrapped: up to four copies without blending.
void ViewPicture::copy_to_screen(SDL_Renderer* screen, const Camera& cam) const {
    const int w = w_, h = h_, u = origin_x_, v = origin_y_;
    const SDL_Rect sources[] = {{u, v, w - u, h - v}, {0, v, u, h - v}, {u, 0, w - u, v}, {0, 0, u, v}};
    const SDL_Point at[] = {{0, 0}, {w - u, 0}, {0, h - v}, {w - u, h - v}};
    for (int k = 0; k < 4; ++k) {
        if (SDL_RectEmpty(&sources[k])) continue;
        const SDL_Rect dst{cam.x + at[k].x, cam.y + at[k].y, sources[k].w, sources[k].h};
        SDL_RenderCopy(screen, picture_.get(), &sources[k], &dst);
    }
}

}  // namespace engine
