// Drawing one frame of the editor with a 4096 x 4096 map at zoom 1 and the grid
// shown, headless with the software renderer: a frame after a change of the map,
// and an unchanged frame. The argument is the tile size in pixels.
#include <benchmark/benchmark.h>

#include "bench/editor_bench_setup.h"

namespace {

void BM_DrawUnchangedFrame(benchmark::State& state) {
    bench_support::LargeMapEditor editor(static_cast<int>(state.range(0)));
    SDL_Renderer* renderer = editor.h.canvas().renderer();
    for (auto _ : state) {
        editor.h.game().draw(renderer);
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_DrawUnchangedFrame)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond);

// A stamp into the visible part of the map, then the frame that shows it.
void BM_DrawAfterStamp(benchmark::State& state) {
    bench_support::LargeMapEditor editor(static_cast<int>(state.range(0)));
    editor::PlayState& e = editor.e();
    SDL_Renderer* renderer = editor.h.canvas().renderer();
    const editor::Selection block = {{1, 2}, {3, 4}};
    int k = 0;
    for (auto _ : state) {
        k = (k + 1) % 8;
        e.paint_to_array(e.tilemap_array, block, 2048 + k, 2048);
        e.update_tilemap();
        editor.h.game().draw(renderer);
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_DrawAfterStamp)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond);

// Where the frame's time goes: the map layer and the grid alone, drawn into the
// map view as the frame draws them ...
void BM_DrawMapLayersOnly(benchmark::State& state) {
    bench_support::LargeMapEditor editor(static_cast<int>(state.range(0)));
    editor::PlayState& e = editor.e();
    SDL_Renderer* renderer = editor.h.canvas().renderer();
    const SDL_Rect clip{e.map_cam->x, e.map_cam->y, e.map_cam->width, e.map_cam->height};
    const engine::RenderContext ctx{renderer, e.map_cam};
    for (auto _ : state) {
        SDL_RenderSetClipRect(renderer, &clip);
        e.grid->draw(ctx);
        e.tilemap->draw(ctx);
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_DrawMapLayersOnly)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond);

// ... and the rest of the frame (views' backgrounds, texts, tileset, outline) with
// those two hidden.
void BM_DrawFrameWithoutMapLayers(benchmark::State& state) {
    bench_support::LargeMapEditor editor(16);
    editor.e().grid->visible = false;
    editor.e().tilemap->visible = false;
    SDL_Renderer* renderer = editor.h.canvas().renderer();
    for (auto _ : state) {
        editor.h.game().draw(renderer);
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_DrawFrameWithoutMapLayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
