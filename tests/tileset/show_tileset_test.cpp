// Showing a picture as the editor's tileset: grid size, display scale, selection
// reset, and pictures at the limits of what the decoder lets through.
#include <gtest/gtest.h>

#include <string>

#include "editor/tilemap.h"
#include "support/named_cases.h"
#include "tileset_screen.h"

namespace {

using test_support::PrintTo;

using editor::Selection;
using tileset_test::kPictureColor;
using tileset_test::kWhite;
using tileset_test::solid_picture;
using tileset_test::TilesetScreen;

// One case of fitting a picture to the 304-pixel view width. The expected scale is 304 over the
// picture width, and the grid counts whole tiles only: 40 pixels with 16-pixel tiles gives 2
// columns at scale 7.6, and the 8-pixel strip is left out of the count.
struct FitCase {
    std::string name;
    int picture_w, picture_h, tile_w, tile_h;
    // Zero on an axis where the tile is larger than the picture, as with 100-pixel pictures and
    // 128-pixel tiles.
    int columns, rows;
    // One scale for both axes, taken from the width alone.
    double scale;
};

class ShowTileset : public testing::TestWithParam<FitCase> {};

// Checks the whole state that showing a picture leaves: the loaded flag, the grid, the same scale
// on the picture and the outline, the picture framed at (8, 8), the selection reset to the first
// id at that corner, the outline visible and the load text hidden.
TEST_P(ShowTileset, FitsThePictureToTheViewWidth) {
    const FitCase& c = GetParam();
    TilesetScreen screen;
    screen.show(c.picture_w, c.picture_h, c.tile_w, c.tile_h);
    editor::PlayState& e = screen.e();
    EXPECT_TRUE(e.tileset_loaded);
    EXPECT_EQ(e.tileset_width_in_tiles, c.columns);
    EXPECT_EQ(e.tileset_height_in_tiles, c.rows);
    EXPECT_DOUBLE_EQ(e.tileset->scale.x, c.scale);
    EXPECT_DOUBLE_EQ(e.tileset->scale.y, c.scale);
    EXPECT_DOUBLE_EQ(e.tileset->width, 304);
    // The height follows the width's factor: 40 x 40 at 7.6 is 304 high, while 64 x 16384 at 4.75
    // runs far below the view.
    EXPECT_DOUBLE_EQ(e.tileset->height, c.scale * c.picture_h);
    EXPECT_DOUBLE_EQ(e.tileset->frame_left(), 8);
    EXPECT_DOUBLE_EQ(e.tileset->frame_top(), 8);
    EXPECT_DOUBLE_EQ(e.selection_box->scale.x, c.scale);
    EXPECT_DOUBLE_EQ(e.selection_box->scale.y, c.scale);
    EXPECT_EQ(e.current_tiles, (Selection{{0}}));
    EXPECT_DOUBLE_EQ(e.selection_box->x, 8);
    EXPECT_DOUBLE_EQ(e.selection_box->y, 8);
    // The outline's black line lies at tile size + 4 in its 132-pixel bitmap, if at all.
    EXPECT_EQ(screen.outline_right(), c.tile_w + 4 < 132 ? c.tile_w + 4 : -1);
    // With 128-pixel tiles 132 is not below 132, so the line falls outside the bitmap and -1 is
    // expected.
    EXPECT_EQ(screen.outline_bottom(), c.tile_h + 4 < 132 ? c.tile_h + 4 : -1);
    EXPECT_TRUE(e.selection_box->visible);
    EXPECT_FALSE(e.load_text->visible);
}

// "Tallest" has no whole column (64 < 128) yet 128 whole rows (16384 / 128).
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowTileset,
    testing::Values(FitCase{"Square", 256, 256, 16, 16, 16, 16, 1.1875},
                    FitCase{"WithStrips", 40, 40, 16, 16, 2, 2, 7.6},
                    FitCase{"NonSquareTiles", 64, 64, 8, 16, 8, 4, 4.75},
                    FitCase{"TileLargerThanThePicture", 100, 100, 128, 128, 0, 0, 3.04},
                    FitCase{"NarrowerThanOneTile", 8, 40, 16, 16, 0, 2, 38},
                    FitCase{"OnePixelWide", 1, 300, 1, 1, 1, 300, 304},
                    FitCase{"Widest", 16384, 64, 1, 1, 16384, 64, 304.0 / 16384},
                    FitCase{"Tallest", 64, 16384, 128, 128, 0, 128, 4.75}),
    test_support::CaseName());

// A second picture with a new tile size replaces the grid and resets the selection. The map's cell
// values and the anchor of the earlier press survive, while the map layer switches to the new
// picture.
TEST(ShowTilesetAgain, ResetsTheSelectionAndKeepsTheMapAndTheAnchor) {
    TilesetScreen screen;
    screen.show(256, 256, 16, 16);
    editor::PlayState& e = screen.e();
    screen.drag({{48, 28}, {86, 66}});
    // The value is written into the array and pushed to the layer, so the checks below can see
    // whether the new picture clears it.
    e.tilemap_array[2][3] = 7;
    e.update_tilemap();

    auto second = solid_picture(64, 32, 0xFF112233);
    // The tile size is set before the picture, so the grid is computed at 8 x 8: 64 / 8 = 8
    // columns, 32 / 8 = 4 rows, and the outline's right line at 8 + 4 = 12.
    e.tile_size.set(8, 8);
    e.show_tileset(second);
    EXPECT_EQ(e.current_tiles, (Selection{{0}}));
    EXPECT_DOUBLE_EQ(e.selection_box->x, 8);
    EXPECT_DOUBLE_EQ(e.selection_box->y, 8);
    EXPECT_EQ(screen.outline_right(), 12);
    EXPECT_EQ(e.tileset_width_in_tiles, 8);
    EXPECT_EQ(e.tileset_height_in_tiles, 4);
    EXPECT_EQ(e.tileset->shared_pixels(), second);
    // The drag's press at view point (48, 28) fell in cell (2, 1).
    EXPECT_EQ(e.mouse_down_pt, (editor::Cell{2, 1}));
    EXPECT_EQ(e.tilemap_array[2][3], 7);
    // The map layer cuts its tiles from the new picture at the new size.
    EXPECT_EQ(e.tilemap->graphic(), second.get());
    EXPECT_EQ(e.tilemap->tile_width, 8);
}

// A null picture and one with no pixels are both ignored. Before any picture the 16-pixel
// placeholder keeps scale 1. After a real picture, that picture keeps its 256-pixel frame and the
// chosen selection {{5}}.
TEST(ShowTilesetAgain, APictureWithNoPixelsChangesNothing) {
    TilesetScreen screen;
    editor::PlayState& e = screen.e();
    e.show_tileset(nullptr);
    e.show_tileset(std::make_shared<engine::Picture>());
    EXPECT_FALSE(e.tileset_loaded);
    EXPECT_EQ(e.tileset->frame_width(), 16);
    EXPECT_DOUBLE_EQ(e.tileset->scale.x, 1);

    screen.show(256, 256, 16, 16);
    e.select_tiles({{5}});
    e.show_tileset(std::make_shared<engine::Picture>());
    EXPECT_EQ(e.current_tiles, (Selection{{5}}));
    EXPECT_EQ(e.tileset->frame_width(), 256);
}

// Before any picture the tileset is a transparent 16 x 16 frame at (8, 8) and scale 1. It and the
// outline are seen only through the tileset camera, and the outline's line lies at 16 + 4 = 20.
TEST(ShowTilesetAgain, BeforeTheFirstPictureTheTilesetIsATransparentPlaceholder) {
    TilesetScreen screen;
    editor::PlayState& e = screen.e();
    EXPECT_EQ(e.tileset->frame_width(), 16);
    EXPECT_EQ(e.tileset->frame_height(), 16);
    EXPECT_EQ(e.tileset->pixels().at(5, 5), 0x00000000u);
    EXPECT_DOUBLE_EQ(e.tileset->x, 8);
    EXPECT_DOUBLE_EQ(e.tileset->y, 8);
    EXPECT_EQ(e.tileset->cameras, std::vector<engine::Camera*>{e.tileset_cam});
    EXPECT_EQ(e.selection_box->cameras, std::vector<engine::Camera*>{e.tileset_cam});
    EXPECT_DOUBLE_EQ(e.selection_box->scale.x, 1);
    EXPECT_EQ(screen.outline_right(), 20);
}

struct ExtremeCase {
    std::string name;
    int picture_w, picture_h, tile;
    // 1100 is x 140 of the tileset view, which starts at game-area x 960.
    int probe_x, probe_y;  // a game-area pixel inside the shown picture
    uint32_t probe_color;
};

class ExtremePictures : public testing::TestWithParam<ExtremeCase> {};

// The editor keeps running: the picture is drawn, pressed, moved over and drawn
// again, and the map is painted from it.
TEST_P(ExtremePictures, ShowSelectPaintAndDraw) {
    // The probe checks the first draw. A drag across the view, one tap of each arrow and a click
    // on the map then run through the update step, and a second draw follows. The selection must
    // still hold at least one id afterwards.
    const ExtremeCase& c = GetParam();
    TilesetScreen screen;
    screen.show(c.picture_w, c.picture_h, c.tile, c.tile);
    screen.h.draw();
    EXPECT_EQ(screen.h.pixel(c.probe_x, c.probe_y), c.probe_color);

    screen.drag({{9, 8.5}, {311, 359}});
    for (int arrow : {engine::key::RIGHT, engine::key::DOWN, engine::key::LEFT, engine::key::UP})
        screen.h.tap_key(arrow);
    screen.h.click(480, 360);  // the map's centre cell
    screen.h.draw();
    EXPECT_FALSE(screen.e().current_tiles.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtremePictures,
                         testing::Values(ExtremeCase{"Widest", 16384, 64, 1, 1100, 8, kPictureColor},
                                         ExtremeCase{"WidestBigTiles", 16384, 64, 128, 1100, 8, kPictureColor},
                                         ExtremeCase{"Tallest", 64, 16384, 1, 1100, 300, kPictureColor},
                                         ExtremeCase{"NoWholeTile", 8, 8, 128, 1100, 300, kPictureColor},
                                         // Scale 304: the outline's 2-pixel white line
                                         // alone is 608 view pixels wide.
                                         ExtremeCase{"Narrowest", 1, 16384, 16, 1100, 300, kWhite},
                                         ExtremeCase{"Smallest", 1, 1, 1, 1100, 300, kWhite}),
                         test_support::CaseName());

}  // namespace
