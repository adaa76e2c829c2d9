// Filling a large empty map from its centre, against the floor of writing every
// cell of the map once. Run with --benchmark_min_time=... for steadier figures.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "editor/tools/flood_fill.h"

namespace {

constexpr int map_side = 4096;

editor::Map empty_map() {
    return editor::Map(map_side, editor::TileRow(map_side, 0));
}

void clear(editor::Map& map) {
    for (editor::TileRow& row : map) std::fill(row.begin(), row.end(), 0);
}

// The floor: every cell written once, one row after another.
void BM_WriteEveryCell(benchmark::State& state) {
    editor::Map map = empty_map();
    int32_t id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        clear(map);
        state.ResumeTiming();
        for (editor::TileRow& row : map) std::fill(row.begin(), row.end(), id);
        benchmark::ClobberMemory();
        id = id % 7 + 1;
    }
    state.counters["cells"] = benchmark::Counter(double(map_side) * map_side * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteEveryCell)->Unit(benchmark::kMillisecond);

// A 3 x 3 block as the tileset gives it; `with_target` puts the map's empty id
// into the pattern, so the filled cells keep reading as the target.
void fill_from_centre(benchmark::State& state, bool with_target) {
    const editor::Selection pattern = with_target ? editor::Selection{{0, 1, 2}, {16, 17, 18}, {32, 33, 34}}
                                                  : editor::Selection{{17, 18, 19}, {33, 34, 35}, {49, 50, 51}};
    editor::Map map = empty_map();
    for (auto _ : state) {
        state.PauseTiming();
        clear(map);
        state.ResumeTiming();
        benchmark::DoNotOptimize(editor::fill(map, pattern, map_side / 2, map_side / 2));
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = benchmark::Counter(double(map_side) * map_side * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FillEmptyMapFromCentre(benchmark::State& state) { fill_from_centre(state, false); }
BENCHMARK(BM_FillEmptyMapFromCentre)->Unit(benchmark::kMillisecond);

void BM_FillEmptyMapFromCentrePatternHoldsTarget(benchmark::State& state) { fill_from_centre(state, true); }
BENCHMARK(BM_FillEmptyMapFromCentrePatternHoldsTarget)->Unit(benchmark::kMillisecond);

// A small region in a large map costs by the region, not the map.
void BM_FillSmallRoomInLargeMap(benchmark::State& state) {
    editor::Map map = empty_map();
    for (int i = 2000; i <= 2010; ++i) {
        map[2000][i] = map[2010][i] = map[i][2000] = map[i][2010] = 5;
    }
    const editor::Selection pattern = {{17}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor::fill(map, pattern, 2005, 2005));
        benchmark::DoNotOptimize(editor::fill(map, {{0}}, 2005, 2005));
    }
}
BENCHMARK(BM_FillSmallRoomInLargeMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
