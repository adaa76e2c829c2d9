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

// Calls `each` with every run from .. to - 1 of marked entries.
template <typename Each>
void for_each_run(const std::vector<uint8_t>& marks, Each each) {
    const int n = static_cast<int>(marks.size());
    for (int i = 0; i < n;) {
        if (!marks[static_cast<size_t>(i)]) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < n && marks[static_cast<size_t>(end)]) ++end;
        each(i, end);
        i = end;
    }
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
    pixels_composed_ = 0;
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
    everything = everything || !keeps_after_move(cam, dx, dy);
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

// Whether the picture can stay, moved by (-dx, -dy) with the marked columns and
// rows composed again; false when the whole view must be composed.
bool ViewPicture::keeps_after_move(const Camera& cam, int& dx, int& dy) {
    stale_columns_.assign(static_cast<size_t>(w_), 0);
    stale_rows_.assign(static_cast<size_t>(h_), 0);
    if (shows_as_before()) return true;
    dx = whole_move(cam.scroll.x - scroll_x_, cam.zoom, w_);
    dy = whole_move(cam.scroll.y - scroll_y_, cam.zoom, h_);
    return cam.zoom == zoom_ && dx != w_ && dy != h_ && mark_stale(dx, dy);
}

bool ViewPicture::shows_as_before() const {
    for (size_t i = 0; i < samples_.size(); ++i)
        if (!next_samples_[i].shows_as(samples_[i])) return false;
    return true;
}

namespace {

// Marks the screen pixels along an axis that, once the picture has moved by `d`,
// do not show what they showed: those it uncovers, and those where the pointer's
// arithmetic now rounds to another pixel of the layer (at a zoom such as 1.3 a
// screen pixel can fall exactly on a cell's edge, and a pan changes which side the
// rounding takes). Returns how many are marked.
int mark_stale_axis(const std::vector<AxisSample>& now, const std::vector<AxisSample>& before, int d,
                    std::vector<uint8_t>& stale) {
    const int n = static_cast<int>(now.size());
    for (int i = 0; i < n; ++i)
        if (i + d < 0 || i + d >= n || !(now[static_cast<size_t>(i)] == before[static_cast<size_t>(i + d)]))
            stale[static_cast<size_t>(i)] = 1;
    return static_cast<int>(std::count(stale.begin(), stale.end(), 1));
}

}  // namespace

// Marks the columns and rows to compose again after moving the picture by
// (-dx, -dy); false when so many would be that the whole view costs no more.
bool ViewPicture::mark_stale(int dx, int dy) {
    int columns = 0, rows = 0;
    for (size_t i = 0; i < samples_.size(); ++i) {
        columns = mark_stale_axis(next_samples_[i].columns.at, samples_[i].columns.at, dx, stale_columns_);
        rows = mark_stale_axis(next_samples_[i].rows.at, samples_[i].rows.at, dy, stale_rows_);
    }
    return int64_t{columns} * h_ + int64_t{rows} * w_ < int64_t{w_} * h_ / 2;
}

// Moves the picture's content by (-dx, -dy) and composes the marked columns and rows.
void ViewPicture::shift_by(int dx, int dy) {
    origin_x_ = wrap(origin_x_ + dx, w_);
    origin_y_ = wrap(origin_y_ + dy, h_);
    for_each_run(stale_columns_, [this](int from, int to) { compose({from, 0, to - from, h_}); });
    for_each_run(stale_rows_, [this](int from, int to) { compose({0, from, w_, to - from}); });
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
    pixels_composed_ += int64_t{area.w} * area.h;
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
