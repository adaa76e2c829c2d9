// Maps opened from a file may hold rows of different lengths, or an empty row 0:
// the layer draws by the row rules and the tools keep working.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/editor_fixtures.h"

namespace {

using test_support::EditorWithTiles;
using test_support::tile_colour;

constexpr uint32_t kBackground = 0xFF363543;

struct OpenedMap : testing::Test {
    test_support::RecordingFileDialogs dialogs;
    EditorWithTiles t{&dialogs};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("talven_map_view_opened_" + std::to_string(::getpid()));

    void open_map(const std::string& text) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "map.json";
        std::ofstream(file) << text;
        dialogs.open_answer = std::vector<std::string>{file.string()};
        t.h.press_key(engine::key::CONTROL);
        t.h.press_key('O');
        t.h.step();
        t.h.release_key('O');
        t.h.release_key(engine::key::CONTROL);
        t.h.step();
    }
    ~OpenedMap() override { std::filesystem::remove_all(folder); }
    // The top-left pixel of a cell plus (4, 4).
    uint32_t cell_pixel(int column, int row) {
        const int left = 480 - t.e().tilemap_width * 8, top = 360 - t.e().tilemap_height * 8;
        return t.h.pixel(left + column * 16 + 4, top + row * 16 + 4);
    }
};

TEST_F(OpenedMap, RowsOfDifferentLengthsDrawByTheRowRulesAndTakePaint) {
    open_map(R"({"data":[[1,2,3],[4],[5,6,7,6]],"tileset":"tiles.png"})");
    ASSERT_EQ(t.e().tilemap_width, 3);
    ASSERT_EQ(t.e().tilemap_height, 3);
    t.h.draw();
    EXPECT_EQ(cell_pixel(0, 1), tile_colour(4));
    EXPECT_EQ(cell_pixel(1, 1), kBackground);  // past the end of row 1
    EXPECT_EQ(cell_pixel(2, 2), tile_colour(7));
    EXPECT_EQ(cell_pixel(3, 2), kBackground);  // right of the map: the grid's extra column
    // A stamp past the end of row 1 lengthens it; the frame shows it.
    t.e().current_tiles = {{2}};
    const test_support::ScreenPoint p = test_support::cell_centre(t.e(), 2, 1);
    t.h.click(p.x, p.y);
    EXPECT_EQ(t.e().tilemap_array[1], (editor::TileRow{4, 0, 2}));
    t.h.draw();
    EXPECT_EQ(cell_pixel(2, 1), tile_colour(2));
    EXPECT_EQ(cell_pixel(1, 1), kBackground);
    // The pick reads what the layer draws.
    t.h.press_key(engine::key::SHIFT);
    const test_support::ScreenPoint q = test_support::cell_centre(t.e(), 1, 1);
    t.h.move_mouse(q.x, q.y);
    t.h.press_right();
    t.h.step();
    EXPECT_EQ(t.e().current_tiles, (editor::Selection{{0}}));
}

TEST_F(OpenedMap, AnEmptyFirstRowLeavesAMapWithoutColumnsThatStillRuns) {
    open_map(R"({"data":[[],[3,3]],"tileset":"tiles.png"})");
    ASSERT_EQ(t.e().tilemap_width, 0);
    ASSERT_EQ(t.e().tilemap_height, 2);
    t.e().current_tiles = {{1}};
    t.h.click(480, 360);
    t.h.draw();
    // D gives every row a cell at its front; the layer then has one column.
    t.h.tap_key('D');
    EXPECT_EQ(t.e().tilemap_array, (editor::Map{{0}, {0, 3, 3}}));
    EXPECT_EQ(t.e().tilemap_width, 1);
    t.h.draw();
    EXPECT_EQ(cell_pixel(0, 1), kBackground);
    t.h.tap_key('Q');  // the empty row 0 and the empty first column go
    EXPECT_EQ(t.e().tilemap_array, (editor::Map{{3, 3}}));
    t.h.draw();
    EXPECT_EQ(cell_pixel(0, 0), tile_colour(3));
    EXPECT_EQ(cell_pixel(1, 0), tile_colour(3));
}

}  // namespace
