// A sprite that samples like the pointer: each screen pixel of its camera shows the
// picture pixel under the world point a pointer on that pixel reads. Its composed
// picture is kept between frames; after every change that moves, scales or alters
// what it shows, the frame must equal the plain per-pixel reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/headless_canvas.h"
#include "engine/render_context.h"
#include "engine/sprite.h"
#include "support/painted_picture.h"

namespace {

constexpr int kScreenW = 200, kScreenH = 120;
constexpr uint32_t kBackground = 0xFF0A0B0C;

// Opaque pixels of many colours, with a wholly clear column and row.
std::shared_ptr<engine::Picture> picture_of(int w, int h, uint32_t tint) {
    return test_support::painted_picture(w, h, [tint](int x, int y) -> uint32_t {
        if (x == 3 || y == 5) return 0x00FFFFFF;
        return (0xFF000000 | static_cast<uint32_t>(x * 9) << 16 | static_cast<uint32_t>(y * 13) << 8) ^ tint;
    });
}

// A sampler that reads something of its own beyond its place and scale, as the
// tileset's reads the tile size: its columns are shifted by `shift`.
class ShiftedSprite : public engine::Sprite {
public:
    int shift = 0;
    int picture_column(double world_x) const override {
        const int column = Sprite::picture_column(world_x);
        return column < 0 ? column : column + shift;
    }
    engine::Point sampling_detail() const override { return {static_cast<double>(shift), 0}; }
};

struct Scene {
    engine::Camera first{30, 20, 140, 80};
    engine::Camera second{0, 0, 60, 50};
    engine::HeadlessCanvas canvas{kScreenW, kScreenH};
    engine::HeadlessCanvas other_canvas{kScreenW, kScreenH};
    engine::HeadlessCanvas* drawn_on = &canvas;
    ShiftedSprite sprite;

    Scene() {
        sprite.load_graphic(picture_of(24, 18, 0));
        sprite.samples_like_pointer = true;
        sprite.origin.set(0, 0);
        sprite.scale.set(2.7, 2.7);
        sprite.set_position(5.3, 3.1);
    }

    void draw(engine::Camera& cam) {
        drawn_on->clear(kBackground);
        const SDL_Rect clip{cam.x, cam.y, cam.width, cam.height};
        SDL_RenderSetClipRect(drawn_on->renderer(), &clip);
        sprite.draw(engine::RenderContext{drawn_on->renderer(), &cam});
        SDL_RenderSetClipRect(drawn_on->renderer(), nullptr);
        SDL_RenderFlush(drawn_on->renderer());
    }

    // The plain reference at a screen pixel of the camera: the picture pixel under
    // the pointer's world point, or the background.
    uint32_t reference(const engine::Camera& cam, int x, int y) const {
        const engine::Point pos = cam.position_in_view(x, y);
        const double wx = pos.x + cam.scroll.x * sprite.scroll_factor.x;
        const double wy = pos.y + cam.scroll.y * sprite.scroll_factor.y;
        double column = std::floor((wx - sprite.frame_left()) / sprite.scale.x);
        if (column >= 0) column += sprite.shift;
        const double row = std::floor((wy - sprite.frame_top()) / sprite.scale.y);
        if (column < 0 || row < 0 || column >= sprite.frame_width() || row >= sprite.frame_height()) return kBackground;
        const uint32_t p = sprite.pixels().at(static_cast<int>(column), static_cast<int>(row));
        return p >> 24 == 0 ? kBackground : p;
    }

    // Screen pixels of the camera that differ from the reference.
    int differing(const engine::Camera& cam) const {
        int count = 0;
        for (int y = cam.y; y < cam.y + cam.height; ++y)
            for (int x = cam.x; x < cam.x + cam.width; ++x)
                if ((drawn_on->pixel(x, y) | 0xFF000000) != reference(cam, x, y)) ++count;
        return count;
    }
};

struct Step {
    std::string name;
    std::function<void(Scene&)> change;
    bool in_second_camera = false;
};

// Run in this order, each drawn and compared after its change.
const std::vector<Step> kSteps{
    {"first frame", [](Scene&) {}},
    {"the same frame again", [](Scene&) {}},
    {"pixels drawn into the picture", [](Scene& s) { s.sprite.draw_rect_outline(2, 2, 10, 8, 0xFF7F3F1F, 2); }},
    {"a new picture of another size", [](Scene& s) { s.sprite.load_graphic(picture_of(31, 7, 0x00335577)); }},
    {"the origin back at the corner", [](Scene& s) { s.sprite.origin.set(0, 0); }},
    {"an offset", [](Scene& s) { s.sprite.offset.set(2.5, -1.5); }},
    {"what else the sampler reads", [](Scene& s) { s.sprite.shift = 3; }},
    {"the camera scrolled", [](Scene& s) { s.first.scroll.set(7.5, -3.25); }},
    {"the camera zoomed", [](Scene& s) { s.first.zoom = 1.7; }},
    {"the sprite moved", [](Scene& s) { s.sprite.set_position(40.6, 19.9); }},
    {"a scale below 1", [](Scene& s) { s.sprite.scale.set(0.62, 0.41); }},
    {"no scroll factor", [](Scene& s) { s.sprite.scroll_factor.set(0, 0); }},
    {"drawn in a second camera", [](Scene&) {}, true},
    {"back in the first camera", [](Scene&) {}},
    {"on another renderer", [](Scene& s) { s.drawn_on = &s.other_canvas; }},
    {"back on the first renderer", [](Scene& s) { s.drawn_on = &s.canvas; }},
    {"moved out of the view", [](Scene& s) { s.sprite.set_position(-500, 0); }},
    {"back into the view at a whole scale", [](Scene& s) {
         s.sprite.set_position(10, 10);
         s.sprite.scale.set(1, 1);
     }},
};

TEST(SampledSprite, EveryFrameEqualsThePixelsUnderThePointer) {
    Scene scene;
    int showing_frames = 0;
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.change(scene);
        engine::Camera& cam = step.in_second_camera ? scene.second : scene.first;
        scene.draw(cam);
        EXPECT_EQ(scene.differing(cam), 0);
        bool shows = false;
        for (int y = cam.y; y < cam.y + cam.height && !shows; ++y)
            for (int x = cam.x; x < cam.x + cam.width && !shows; ++x) shows = scene.reference(cam, x, y) != kBackground;
        showing_frames += shows ? 1 : 0;
    }
    EXPECT_EQ(showing_frames, static_cast<int>(kSteps.size()) - 1);  // all but the one moved out of the view
}

}  // namespace
