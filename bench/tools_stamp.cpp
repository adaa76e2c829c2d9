// One stamp of a 3 x 3 block into a large map.
#include <benchmark/benchmark.h>

#include "editor/tools/stamp.h"

namespace {

void BM_Stamp3x3Into4096Map(benchmark::State& state) {
    editor::Map map(4096, editor::TileRow(4096, 0));
    const editor::Selection block = {{17, 18, 19}, {33, 34, 35}, {49, 50, 51}};
    int x = 0;
    for (auto _ : state) {
        editor::paint_to_array(map, block, x, 2048);
        benchmark::ClobberMemory();
        x = (x + 3) % 4096;
    }
}
BENCHMARK(BM_Stamp3x3Into4096Map)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
