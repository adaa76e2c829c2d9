// One stamp into a 4096 x 4096 map and the redraw request that follows it, alone
// and as part of a whole update step of a paint stroke.
#include <benchmark/benchmark.h>

#include "bench/editor_bench_setup.h"

namespace {

void BM_StampAndUpdateTilemap(benchmark::State& state) {
    bench_support::LargeMapEditor editor(16);
    editor::PlayState& e = editor.e();
    const editor::Selection block = {{1, 2, 3}, {5, 6, 7}, {1, 2, 3}};
    int x = 0;
    for (auto _ : state) {
        e.paint_to_array(e.tilemap_array, block, x, 2048);
        e.update_tilemap();
        benchmark::ClobberMemory();
        x = (x + 3) % 4096;
    }
}
BENCHMARK(BM_StampAndUpdateTilemap)->Unit(benchmark::kMicrosecond);

// A left-button stroke: each step the pointer reaches a new cell, which is stamped
// and redrawn; the step also rebuilds the info line.
void BM_PaintStrokeStep(benchmark::State& state) {
    bench_support::LargeMapEditor editor(16);
    editor::PlayState& e = editor.e();
    e.current_tiles = {{1, 2, 3}, {5, 6, 7}, {1, 2, 3}};
    editor.h.move_mouse(100, 100);
    editor.h.press_left();
    editor.h.step();
    int k = 0;
    for (auto _ : state) {
        k = (k + 1) % 800;
        editor.h.move_mouse(100 + k, 100 + (k / 50) * 16);
        editor.h.step();
    }
}
BENCHMARK(BM_PaintStrokeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
