// Where a GPU draws, the editor takes SDL's OpenGL renderer: there too every pixel
// of the map view shows what the pointer's arithmetic says (view_reference.h), at
// every zoom, after stamps and pans. Drawn through OpenGL on Mesa's llvmpipe under
// an Xvfb of the test's own (the editor itself would take the software renderer
// there), and read back from the window. setup.sh installs Xvfb and Mesa, so a
// machine without OpenGL fails the test rather than passing it unchecked.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/editor_fixtures.h"
#include "support/opengl_window.h"
#include "support/xvfb_display.h"
#include "view_reference.h"

namespace {

// The game area: its map view (750 x 700) fits the private display's 1024 x 768.
constexpr int kWidth = 1000, kHeight = 700;

// Mesa's llvmpipe keeps a few small allocations from its first draw for the life
// of the process (112 bytes with Debian 12's Mesa): the leak checker of a sanitizer
// build is told to pass over what this thread allocates while OpenGL is in use. The
// same drawing code runs under the leak checker in the tests with the software
// renderer. Weak: the functions exist only in such a build.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
struct LeakCheckPaused {
    LeakCheckPaused() {
        if (__lsan_disable) __lsan_disable();
    }
    ~LeakCheckPaused() {
        if (__lsan_enable) __lsan_enable();
    }
};

class MapViewThroughOpenGl : public testing::Test {
protected:
    LeakCheckPaused paused;
    test_support::XvfbDisplay display;
    std::optional<test_support::OpenGlWindow> gl;
    std::unique_ptr<test_support::HeadlessEditor> h;  // its textures go before the renderer

    void SetUp() override {
        ASSERT_FALSE(display.name().empty()) << "Xvfb could not be started";
        gl.emplace(display.name(), kWidth, kHeight);
        ASSERT_TRUE(gl->renderer()) << gl->why();
        ASSERT_EQ(gl->renderer_name(), "opengl");
        RecordProperty("gl_renderer", gl->gl_renderer());
        h = std::make_unique<test_support::HeadlessEditor>(kWidth, kHeight);
        test_support::show_tileset(*h, map_view_test::tiles_of_distinct_pixels(16), 16);
        editor::PlayState& e = h->editor();
        e.tilemap_array.assign(60, editor::TileRow(70, 0));
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 70; ++c) e.tilemap_array[r][c] = (c + 3 * r) % 9 - 1;
        e.update_tilemap();
        e.info_text->visible = e.status_text->visible = false;  // not the view's
        h->step();
    }

    void TearDown() override {
        h.reset();
        gl.reset();
    }

    // The map view as OpenGL drew it.
    std::vector<uint32_t> drawn_view() {
        SDL_Renderer* renderer = gl->renderer();
        h->game().draw(renderer);
        const engine::Camera& cam = *h->editor().map_cam;
        std::vector<uint32_t> pixels(static_cast<size_t>(cam.width) * cam.height);
        const SDL_Rect view{cam.x, cam.y, cam.width, cam.height};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &view, SDL_PIXELFORMAT_ARGB8888, pixels.data(), cam.width * 4), 0)
            << SDL_GetError();
        SDL_RenderPresent(renderer);
        return pixels;
    }
};

TEST_F(MapViewThroughOpenGl, EveryPixelShowsWhatThePointerActsOn) {
    editor::PlayState& e = h->editor();
    e.current_tiles = {{1, 2}, {3, 4}};
    int64_t compared = 0;
    auto expect_view = [&](const char* when) {
        const std::vector<uint32_t> pixels = drawn_view();
        const int width = e.map_cam->width;
        const map_view_test::ViewReference reference(*h);
        EXPECT_EQ(reference.mismatches([&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }, true,
                                       &compared),
                  "")
            << when << ": zoom " << e.map_cam->zoom << ", scroll " << e.map_cam->scroll.x << ", "
            << e.map_cam->scroll.y;
    };
    expect_view("at zoom 1");
    EXPECT_EQ(e.map_cam->picture.pixels_composed(), 750 * 700) << "the view is shown through its kept picture";
    for (int step = 1; step <= 10; ++step) {
        h->wheel(1);
        h->step();
        e.map_cam->scroll.x += 3.0 / 7;  // fractions as pans at other zooms leave them
        e.map_cam->scroll.y -= 0.25;
        expect_view("after a wheel turn");
        h->click(300 + step * 17, 250 + step * 11);
        expect_view("after a stamp");
        h->move_mouse(400, 300);
        h->press_key(engine::key::SPACE);
        h->press_left();
        h->step();
        h->move_mouse(405, 298);
        h->step();
        h->release_left();
        h->release_key(engine::key::SPACE);
        h->step();
        expect_view("after a pan");
    }
    h->tap_key('G');
    expect_view("with the grid over the tiles");
    EXPECT_EQ(compared, 32 * 750 * 700);
    RecordProperty("pixels_compared", std::to_string(compared));
}

}  // namespace
