// The tileset view drawn by SDL's OpenGL renderer (Mesa's llvmpipe on a private
// Xvfb, forced here although the editor itself takes the software renderer there):
// each pixel shows the tile that a press on that pixel selects, as it does with the
// software renderer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/child_process.h"
#include "support/named_cases.h"
#include "support/opengl_window.h"
#include "support/xvfb_display.h"
#include "tileset/shown_tiles.h"

namespace {

using test_support::PrintTo;

// What the child process saw: SDL's renderer name, OpenGL's, and the pixel check.
struct GlFrame {
    std::string renderer, gl_renderer;
    tileset_test::ShownTiles shown;
};

std::string to_text(const GlFrame& f) {
    const tileset_test::ShownTiles& s = f.shown;
    std::ostringstream out;
    out << f.renderer << '\n' << f.gl_renderer << '\n'
        << s.compared << ' ' << s.showing << ' ' << s.wrong_tile << ' ' << s.press_on_empty << ' ' << s.shifted;
    return out.str();
}

GlFrame from_text(const std::string& text) {
    GlFrame f;
    std::istringstream in(text);
    std::getline(in, f.renderer);
    std::getline(in, f.gl_renderer);
    tileset_test::ShownTiles& s = f.shown;
    in >> s.compared >> s.showing >> s.wrong_tile >> s.press_on_empty >> s.shifted;
    return f;
}

// The editor with the case's picture shown, drawn twice (the second frame copies
// what the first composed) through OpenGL into a 1280 x 720 window, then checked.
GlFrame draw_and_check(const std::string& display, const tileset_test::ShownCase& c) {
    GlFrame out;
    test_support::OpenGlWindow gl(display, 1280, 720);
    if (!gl.renderer()) return {gl.why(), "", {}};
    out.renderer = gl.renderer_name();
    out.gl_renderer = gl.gl_renderer();

    tileset_test::TilesetScreen screen;
    tileset_test::show_case(screen, c);
    for (int frame = 0; frame < 2; ++frame) {
        SDL_RenderClear(gl.renderer());
        screen.h.game().draw(gl.renderer());
    }
    const std::vector<uint32_t> frame = gl.read_pixels();
    out.shown = tileset_test::compare_view(screen.e(), [&](int x, int y) { return frame[static_cast<size_t>(y) * 1280 + x]; });
    return out;
}

class TilesetViewOnOpenGl : public testing::TestWithParam<tileset_test::ShownCase> {};

TEST_P(TilesetViewOnOpenGl, EachPixelShowsTheTileAPressThereSelects) {
    ASSERT_TRUE(test_support::program_exists("Xvfb")) << "setup.sh installs Xvfb";
    const test_support::XvfbDisplay display("1344x784x24");
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    const std::string text =
        test_support::run_in_child([&] { return to_text(draw_and_check(display.name(), GetParam())); });
    const GlFrame got = from_text(text);

    ASSERT_EQ(got.renderer, "opengl") << text;
    RecordProperty("gl_renderer", got.gl_renderer);
    RecordProperty("pixel_check", testing::PrintToString(got.shown));
    EXPECT_EQ(got.shown.compared, 320 * 360);
    EXPECT_GT(got.shown.showing, 0);
    EXPECT_EQ(got.shown.wrong_tile, 0) << got.shown;
    EXPECT_EQ(got.shown.press_on_empty, 0) << got.shown;
    EXPECT_EQ(got.shown.shifted, 0) << got.shown;
}

INSTANTIATE_TEST_SUITE_P(Cases, TilesetViewOnOpenGl, testing::ValuesIn(tileset_test::kShownCases),
                         test_support::CaseName());

}  // namespace
