// Painting with the pointer through real input: stamp, random tile, fill, erase,
// pick, and the repaint guard on the last cell reached.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/editor_fixtures.h"
#include "support/named_cases.h"

namespace {

using test_support::EditorWithTiles;
using test_support::PrintTo;
using test_support::ScriptedRandom;
namespace key = engine::key;

// Fixture for the painting tests. It drives the editor through real pointer and key input on the
// map that EditorWithTiles sets up, which the tests compare against empty_map(): 9 rows of 16
// empty cells.
struct Painting : testing::Test {
    EditorWithTiles t;
    editor::PlayState& e() { return t.e(); }
    // Indexes the map row first, then column. There is no bounds check, so callers must pass a
    // cell inside the map.
    int32_t cell(int column, int row) {
        return e().tilemap_array[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    void set_cell(int column, int row, int32_t id) {
        e().tilemap_array[static_cast<size_t>(row)][static_cast<size_t>(column)] = id;
    }
    // Moves the pointer into the cell (at the centre, or `dx` pixels right of it) and steps.
    void move_to(int column, int row, int dx = 0) {
        const test_support::ScreenPoint p = test_support::cell_centre(e(), column, row);
        t.h.move_mouse(p.x + dx, p.y);
        t.h.step();
    }
    // Leaves the button held, so a later move_to drags with it. A second press_left_at while held
    // also drags rather than starting a new stroke.
    void press_left_at(int column, int row) {
        const test_support::ScreenPoint p = test_support::cell_centre(e(), column, row);
        t.h.move_mouse(p.x, p.y);
        t.h.press_left();
        t.h.step();
    }
    void press_right_at(int column, int row) {
        const test_support::ScreenPoint p = test_support::cell_centre(e(), column, row);
        t.h.move_mouse(p.x, p.y);
        t.h.press_right();
        t.h.step();
    }
    // The fixture's starting map, which tests copy and then alter to build their expected result.
    editor::Map empty_map() { return editor::Map(9, editor::TileRow(16, 0)); }
};

// Each cell is reached at three pointer positions, 6 pixels left of its centre, at it and 6 right,
// all inside one 16-pixel cell. Five cells give 5 × 2 = 10 draws, not 30.
TEST_F(Painting, ADragPaintsEachCellOnceAndAgainWhenReachedAgain) {
    // The random tool draws two numbers per painted cell: the draws count the paints.
    ScriptedRandom random;
    random.install(t.h.game());
    e().current_tiles = {{1}};
    t.h.press_key(key::SHIFT);
    press_left_at(2, 4);
    for (int column = 2; column <= 6; ++column)
        for (int dx : {-6, 0, 6}) move_to(column, 4, dx);
    EXPECT_EQ(random.draws, 10u);
    for (int column = 2; column <= 6; ++column) EXPECT_EQ(cell(column, 4), 1);
    // Steps with no movement must not repaint the last cell, so the count stays at 10.
    t.h.step(20);  // holding still
    EXPECT_EQ(random.draws, 10u);
    // Cell (5, 4) is not the last cell reached (6, 4), so reaching it again paints it and adds two
    // draws.
    move_to(5, 4);  // back over a painted cell
    EXPECT_EQ(random.draws, 12u);
}

TEST_F(Painting, HoldingStillStampsOnceAndLeavingAndComingBackStampsAgain) {
    e().current_tiles = {{2}};
    press_left_at(3, 3);
    EXPECT_EQ(cell(3, 3), 2);
    // Clearing the cell behind the editor's back makes any later repaint visible as a 2
    // reappearing.
    set_cell(3, 3, 0);  // anything painted from now on shows
    t.h.step(10);
    EXPECT_EQ(cell(3, 3), 0);
    move_to(4, 3);
    move_to(3, 3);
    EXPECT_EQ(cell(3, 3), 2);
}

TEST_F(Painting, ANewLeftPressRepaintsTheSameCell) {
    e().current_tiles = {{2}};
    t.h.click(test_support::cell_centre(e(), 3, 3).x, test_support::cell_centre(e(), 3, 3).y);
    set_cell(3, 3, 0);
    // A fresh press starts a new stroke, so the same cell is painted although it is still the last
    // cell reached.
    t.h.click(test_support::cell_centre(e(), 3, 3).x, test_support::cell_centre(e(), 3, 3).y);
    EXPECT_EQ(cell(3, 3), 2);
}

TEST_F(Painting, LeavingTheGridAndComingBackToTheSameCellDoesNotRepaint) {
    e().current_tiles = {{2}};
    press_left_at(0, 3);
    set_cell(0, 3, 0);
    // Column -2 lies off the grid; last_tile stays (0, 3), so returning to (0, 3) counts as the
    // same cell and the cleared value is not repainted.
    move_to(-2, 3);  // off the grid: nothing, and the last cell is kept
    EXPECT_EQ(e().last_tile, (editor::Cell{0, 3}));
    move_to(0, 3);
    EXPECT_EQ(cell(0, 3), 0);
}

TEST_F(Painting, TheRightButtonErasesOneCellWhateverTheSelection) {
    // A 2x2 selection would cover four cells if it were stamped; the erase must still touch only
    // (3, 3).
    e().current_tiles = {{1, 2}, {3, 4}};
    e().tilemap_array.assign(9, editor::TileRow(16, 5));
    e().update_tilemap();
    press_right_at(3, 3);
    editor::Map expected(9, editor::TileRow(16, 5));
    expected[3][3] = 0;
    EXPECT_EQ(e().tilemap_array, expected);
}

TEST_F(Painting, AltFillsWithTheSelectionAndAltRightEmptiesTheRegion) {
    ScriptedRandom random;
    random.install(t.h.game());
    e().current_tiles = {{1, 2}};
    t.h.press_key(key::ALT);
    t.h.press_key(key::SHIFT);  // Alt wins over Shift
    // With Alt, the left press floods the empty map with the selection repeated: columns alternate
    // 1, 2 across each row. Zero random draws shows Shift's random tool was not used.
    press_left_at(0, 0);
    t.h.release_left();
    t.h.step();
    EXPECT_EQ(random.draws, 0u);
    EXPECT_EQ(e().tilemap_array, editor::Map(9, editor::TileRow({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2})));
    t.h.release_key(key::SHIFT);
    // The right button with Alt empties the region of 1s connected to the cell: column
    // 0 alone, since 2s separate it from the other columns of 1s. (A new cell: the
    // right button does not start a new stroke, so (0, 0) itself would be skipped.)
    press_right_at(0, 1);
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(cell(0, row), 0);
        EXPECT_EQ(cell(1, row), 2);
        EXPECT_EQ(cell(2, row), 1);
    }
}

// Two scripted random values and the tile they must select from the 2x2 selection {{1, 2}, {3,
// 4}}.
struct RandomCase {
    const char* name;
    // r1 picks the selection's row and r2 its column. As the cases show, values below 0.5 take the
    // first and values from 0.5 take the second: 0.49 and 0.99 give row 0 and column 1, so tile 2.
    double r1, r2;
    int32_t id;
};

class RandomTile : public Painting, public testing::WithParamInterface<RandomCase> {};

TEST_P(RandomTile, ShiftPaintsTheTileChosenByTwoDraws) {
    const RandomCase c = GetParam();
    ScriptedRandom random;
    random.values = {c.r1, c.r2};
    random.install(t.h.game());
    e().current_tiles = {{1, 2}, {3, 4}};
    t.h.press_key(key::SHIFT);
    press_left_at(6, 2);
    EXPECT_EQ(cell(6, 2), c.id);
    EXPECT_EQ(random.draws, 2u);
    editor::Map expected = empty_map();
    expected[2][6] = c.id;
    EXPECT_EQ(e().tilemap_array, expected);
}

INSTANTIATE_TEST_SUITE_P(Draws, RandomTile,
                         testing::Values(RandomCase{"top left", 0.0, 0.0, 1}, RandomCase{"top right", 0.0, 0.5, 2},
                                         RandomCase{"top right from the ends of the halves", 0.49, 0.99, 2},
                                         RandomCase{"bottom left", 0.5, 0.0, 3},
                                         RandomCase{"bottom right", 0.99, 0.5, 4}),
                         test_support::CaseName());

TEST_F(Painting, ShiftWithTheRightButtonPicksTheTileUnderThePointer) {
    set_cell(4, 4, 6);
    e().update_tilemap();
    e().current_tiles = {{1, 2}, {3, 4}};
    // A marker value: picking must leave last_tile alone, so a later left press is not blocked by
    // a cell the pick visited.
    e().last_tile = {9, 9};
    t.h.press_key(key::SHIFT);
    press_right_at(4, 4);
    EXPECT_EQ(e().current_tiles, (editor::Selection{{6}}));
    EXPECT_EQ(e().last_tile, (editor::Cell{9, 9}));
    // Cell (5, 4) is empty, so the pick turns the selection into {{0}}.
    move_to(5, 4);  // picks in every step while held
    EXPECT_EQ(e().current_tiles, (editor::Selection{{0}}));
    // Pressing Alt while the right button is held and Shift is down keeps picking; the map check
    // below shows no region was erased.
    t.h.press_key(key::ALT);
    move_to(4, 4);
    EXPECT_EQ(e().current_tiles, (editor::Selection{{6}}));
    editor::Map expected = empty_map();
    expected[4][4] = 6;
    EXPECT_EQ(e().tilemap_array, expected);
}

TEST_F(Painting, TheGridsExtraColumnAndRowTakeThePressButPaintNothing) {
    e().current_tiles = {{1, 2}, {3, 4}};
    // The 2x2 stamp at the last map column keeps only its first column: (15, 2) gets 1 and (15, 3)
    // gets 3.
    press_left_at(15, 2);
    EXPECT_EQ(cell(15, 2), 1);
    set_cell(15, 2, 0);
    // Column 16 is the grid's extra column beyond the 16-column map. It becomes the last cell but
    // the map neither grows nor changes, which the size checks below confirm.
    move_to(16, 2);
    EXPECT_EQ(e().last_tile, (editor::Cell{16, 2}));
    move_to(15, 2);  // back into the map: painted again
    EXPECT_EQ(cell(15, 2), 1);
    move_to(15, 9);
    EXPECT_EQ(e().last_tile, (editor::Cell{15, 9}));
    move_to(16, 9);
    EXPECT_EQ(e().last_tile, (editor::Cell{16, 9}));
    // After visiting column 16 and row 9, the map is still 9 × 16.
    EXPECT_EQ(e().tilemap_array.size(), 9u);
    EXPECT_EQ(e().tilemap_array[0].size(), 16u);
    t.h.release_left();
    t.h.step();
    // A fresh press on the extra column paints nothing either.
    const editor::Map before = e().tilemap_array;
    press_left_at(16, 2);
    EXPECT_EQ(e().tilemap_array, before);
    EXPECT_EQ(e().last_tile, (editor::Cell{16, 2}));
}

TEST_F(Painting, BothButtonsOnANewCellPaintAndEraseNothing) {
    e().current_tiles = {{3}};
    const test_support::ScreenPoint p = test_support::cell_centre(e(), 7, 5);
    t.h.move_mouse(p.x, p.y);
    t.h.press_left();
    t.h.press_right();
    t.h.step();
    // With both buttons pressed on a fresh cell, the left button's stamp stands and the right
    // button erases nothing. Dragging on to (8, 5) keeps painting.
    EXPECT_EQ(cell(7, 5), 3);
    move_to(8, 5);
    EXPECT_EQ(cell(8, 5), 3);
}

TEST_F(Painting, BothButtonsWithShiftPaintARandomTileThenPickIt) {
    ScriptedRandom random;
    random.values = {0.9, 0.9};
    random.install(t.h.game());
    e().current_tiles = {{1, 2}, {3, 4}};
    t.h.press_key(key::SHIFT);
    const test_support::ScreenPoint p = test_support::cell_centre(e(), 7, 5);
    t.h.move_mouse(p.x, p.y);
    t.h.press_left();
    t.h.press_right();
    t.h.step();
    // 0.9 and 0.9 pick the bottom-right tile, 4. The pick in the same step then reads that 4 back,
    // so painting precedes picking within a step.
    EXPECT_EQ(cell(7, 5), 4);
    EXPECT_EQ(e().current_tiles, (editor::Selection{{4}}));
}

TEST_F(Painting, ARightPressOnTheCellLastPaintedWaitsUntilThePointerMoves) {
    e().current_tiles = {{1}};
    set_cell(4, 3, 2);
    e().update_tilemap();
    t.h.click(test_support::cell_centre(e(), 3, 3).x, test_support::cell_centre(e(), 3, 3).y);
    ASSERT_EQ(cell(3, 3), 1);
    // (3, 3) is still the last cell reached by the left click, so the right press there does
    // nothing until the pointer reaches another cell.
    press_right_at(3, 3);
    t.h.step(5);
    EXPECT_EQ(cell(3, 3), 1);
    move_to(4, 3);
    // (4, 3) held 2 and is a new cell, so it is erased; returning to (3, 3) is then new again and
    // erases it too.
    EXPECT_EQ(cell(4, 3), 0);
    move_to(3, 3);
    EXPECT_EQ(cell(3, 3), 0);
}

TEST_F(Painting, StampsAreClippedAtTheRightAndBottomEdges) {
    e().current_tiles = {{1, 2, 3}, {4, 5, 6}};
    // The 2x3 block at column 15 spans columns 15 to 17 on a map 16 wide, so only column 15 keeps
    // its 1 and 4. At row 8 the block's second row falls on row 9, past the map.
    press_left_at(15, 2);  // only the block's first column fits
    press_left_at(2, 8);   // only its first row fits (a drag: no new press needed)
    move_to(15, 8);        // the block's top-left tile alone
    editor::Map expected = empty_map();
    expected[2][15] = 1;
    expected[3][15] = 4;
    expected[8][2] = 1, expected[8][3] = 2, expected[8][4] = 3;
    expected[8][15] = 1;
    EXPECT_EQ(e().tilemap_array, expected);
}

TEST_F(Painting, ZerosInTheSelectionErase) {
    e().tilemap_array.assign(9, editor::TileRow(16, 5));
    e().update_tilemap();
    e().current_tiles = {{0, 1}};
    // The 0 in the selection clears (3, 3) instead of leaving the 5. Column 5 lies outside the
    // one-row, two-column stamp and keeps its 5.
    press_left_at(3, 3);
    EXPECT_EQ(cell(3, 3), 0);
    EXPECT_EQ(cell(4, 3), 1);
    EXPECT_EQ(cell(5, 3), 5);
}

// A zoom reached by wheel steps of 0.1 from 1 (10 steps give 2, as the case names show), a scroll,
// and the cell pressed under that view.
struct ViewCase {
    const char* name;
    int wheel_steps;
    double scroll_x, scroll_y;
    int column, row;
};

class ZoomedView : public Painting, public testing::WithParamInterface<ViewCase> {};

TEST_P(ZoomedView, APressHitsTheCellUnderThePointer) {
    const ViewCase c = GetParam();
    for (int k = 0; k < c.wheel_steps; ++k) {
        t.h.wheel(1);
        t.h.step();
    }
    // Setting the scroll after zooming gives views that panning alone may not reach, such as
    // fractional offsets.
    e().map_cam->scroll.set(c.scroll_x, c.scroll_y);
    e().current_tiles = {{6}};
    press_left_at(c.column, c.row);
    editor::Map expected = empty_map();
    expected[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)] = 6;
    EXPECT_EQ(e().tilemap_array, expected);
}

INSTANTIATE_TEST_SUITE_P(Views, ZoomedView,
                         testing::Values(ViewCase{"first cell at zoom 1", 0, 0, 0, 0, 0},
                                         ViewCase{"zoom 2 scrolled", 10, 37, -23, 10, 6},
                                         ViewCase{"zoom 1.3 scrolled by fractions", 3, -15.5, 7.25, 15, 8},
                                         ViewCase{"zoom 1.7 scrolled", 7, 100, 60, 13, 7},
                                         ViewCase{"zoom 2 bottom left cell", 10, -120, -90, 0, 8}),
                         test_support::CaseName());

// A map panned or scrolled so that it lies, in the view's coordinates, under the
// other views or beyond the window: a press there reaches no cell, with any tool.
struct OffView {
    // The scroll moves the map so the pointer at (x, y) lies over a map cell while sitting outside
    // the map view.
    const char* name;
    double scroll_x, scroll_y;
    int x, y;  // the pointer in the game area, over a map cell
};

class PressOffTheMapView : public Painting, public testing::WithParamInterface<OffView> {};

TEST_P(PressOffTheMapView, ChangesNoCellAndNoSelection) {
    const OffView& c = GetParam();
    e().map_cam->scroll.set(c.scroll_x, c.scroll_y);
    editor::Map filled = empty_map();
    for (editor::TileRow& row : filled) std::fill(row.begin(), row.end(), 5);
    e().tilemap_array = filled;
    e().update_tilemap();
    e().current_tiles = {{2}};
    t.h.move_mouse(c.x, c.y);
    // The pointer does fall on the grid in layer coordinates, so an unchanged map proves the
    // view's bounds, not the grid's, stopped each tool.
    ASSERT_TRUE(e().grid->overlaps_point(e().pointer_on_layer())) << "the pointer lies over no map cell";
    // Kept so the end can check that no press, even on the grid's extra cells, recorded a last
    // cell.
    const editor::Cell last = e().last_tile;

    // Each tool is pressed and held for two steps, then released, in the order stamp, fill, erase,
    // pick, with the modifier that selects it.
    t.h.press_left(), t.h.step(2), t.h.release_left(), t.h.step();          // stamp
    t.h.press_key(key::ALT), t.h.press_left(), t.h.step(2);                  // fill
    t.h.release_left(), t.h.release_key(key::ALT), t.h.step();
    t.h.press_right(), t.h.step(2), t.h.release_right(), t.h.step();        // erase
    t.h.press_key(key::SHIFT), t.h.press_right(), t.h.step(2);              // pick
    t.h.release_right(), t.h.release_key(key::SHIFT), t.h.step();

    EXPECT_EQ(e().tilemap_array, filled);
    EXPECT_EQ(e().current_tiles, (editor::Selection{{2}}));
    EXPECT_EQ(e().last_tile, last);
}

INSTANTIATE_TEST_SUITE_P(Places, PressOffTheMapView,
                         testing::Values(OffView{"over the tileset view", -600, 0, 1000, 300},
                                         OffView{"over the object palette view", -600, 0, 1000, 400},
                                         OffView{"left of the window", 500, 0, -5, 300},
                                         OffView{"below the window", 0, -400, 400, 730}),
                         test_support::CaseName());

TEST_F(Painting, TheMapViewsLastColumnOfPixelsIsStillPainted) {
    // With scroll -600 the map's left edge sits at x 952, so x 959 falls 7 pixels into cell (0,
    // 0). The test's name takes x 959 to be the map view's last column of pixels.
    e().map_cam->scroll.set(-600, 0);  // the map now lies at x 952 to 1208 on the screen
    e().current_tiles = {{2}};
    t.h.move_mouse(959, 300);  // map pixel (7, 12)
    t.h.press_left();
    t.h.step();
    editor::Map expected = empty_map();
    expected[0][0] = 2;
    EXPECT_EQ(e().tilemap_array, expected);
}

}  // namespace
