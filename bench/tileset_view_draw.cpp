// Drawing the tileset view alone (its background, the tileset picture and the
// selection outline), headless with the software renderer, as every frame does:
// the picture shown 304 pixels wide from widths of 100 (scale 3.04), 256, 304
// (scale 1), 640 and 4096 pixels (scale 0.074), each 1.5 x as tall as it is wide,
// so that the taller ones are cut at the bottom of the view. Also the first frame
// after a new picture, which composes the scaled picture again.
#include <benchmark/benchmark.h>

#include "bench/editor_bench_setup.h"
#include "engine/render_context.h"

namespace {

struct TilesetViewFrame {
    bench_support::LargeMapEditor editor{16, 16};
    engine::RenderContext ctx;

    explicit TilesetViewFrame(int picture_width) {
        editor.e().show_tileset(test_support::solid_tiles(picture_width / 4, 4, 6));
        ctx = engine::RenderContext{editor.h.canvas().renderer(), editor.e().tileset_cam};
        draw();
    }
    // What the game draws for the view: clipped to it, its background, its objects.
    void draw() {
        const engine::Camera& cam = *ctx.camera;
        const SDL_Rect clip{cam.x, cam.y, cam.width, cam.height};
        SDL_RenderSetClipRect(ctx.renderer, &clip);
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_NONE);
        engine::set_draw_color(ctx.renderer, cam.bg_color);
        SDL_RenderFillRect(ctx.renderer, &clip);
        editor.e().draw_with_sub_state(ctx);
        SDL_RenderFlush(ctx.renderer);
    }
};

void BM_TilesetViewFrame(benchmark::State& state) {
    TilesetViewFrame view(static_cast<int>(state.range(0)));
    for (auto _ : state) view.draw();
}

// One of two pictures of the same size shown in turn before each frame.
void BM_TilesetViewFrameAfterANewPicture(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    TilesetViewFrame view(width);
    const std::shared_ptr<const engine::Picture> pictures[] = {test_support::solid_tiles(width / 4, 4, 6),
                                                               test_support::solid_tiles(width / 4, 4, 6)};
    int next = 0;
    for (auto _ : state) {
        view.editor.e().show_tileset(pictures[next]);
        next = 1 - next;
        view.draw();
    }
}

void widths(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(256)->Arg(304)->Arg(640)->Arg(4096)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_TilesetViewFrame)->Apply(widths);
BENCHMARK(BM_TilesetViewFrameAfterANewPicture)->Arg(100)->Arg(304)->Arg(640)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
