#pragma once
// Which pixel of a tile layer each screen pixel of a view shows, one axis at a time:
// a screen pixel's column decides the cell's column and the pixel within its tile,
// its row the cell's row and the tile's pixel row. Made once per zoom and scroll,
// from the same arithmetic that turns a pointer on that pixel into a point of the
// layer (`Tilemap::point_under`).
#include <cstdint>
#include <vector>

namespace engine {

struct AxisSample {
    int32_t cell = -1;  // -1: the pixel lies outside the layer's cells
    int32_t pixel = 0;  // within the cell's tile, 0 .. tile size - 1
    bool operator==(const AxisSample&) const = default;
};

// Neighbouring screen pixels that show the same cell: begin .. end - 1.
struct AxisRun {
    int32_t begin = 0, end = 0, cell = 0;
};

struct AxisSamples {
    std::vector<AxisSample> at;  // one per screen pixel of the view's width (or height)
    // The screen pixels that show cells of the layer: first .. last - 1, in order of
    // their cells (the arithmetic never decreases along a view), and their runs.
    int first = 0, last = 0;
    std::vector<AxisRun> runs;
};

// Everything the samples were made from.
struct SampledFrom {
    int view_x = 0, view_y = 0, view_w = 0, view_h = 0;
    double zoom = 0, initial_zoom = 0, scroll_x = 0, scroll_y = 0;
    double x = 0, y = 0, offset_x = 0, offset_y = 0, factor_x = 0, factor_y = 0;
    int tile_w = 0, tile_h = 0, cells_x = 0, cells_y = 0;
    bool operator==(const SampledFrom&) const = default;
};

struct LayerSamples {
    AxisSamples columns, rows;
    bool made = false;
    SampledFrom from;
    // Whether both show the same pixels of the layer at every screen pixel.
    bool shows_as(const LayerSamples& other) const { return columns.at == other.columns.at && rows.at == other.rows.at; }
};

}  // namespace engine
