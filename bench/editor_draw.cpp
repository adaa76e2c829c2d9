// Drawing one frame of the editor with a 4096 x 4096 map and the grid shown,
// headless with the software renderer. Each case is named with its tile size in
// pixels and the map view's zoom in percent (reached with the wheel, as a user
// does: 1.5 is 1.5000000000000004):
//   BM_DrawUnchangedFrame/tile:16/zoom_pct:150   a frame in which nothing changed
//   BM_DrawAfterStamp/...                        a 2 x 2 stamp into the view, then the frame
//   BM_DrawAfterScroll/...                       a pan step (the pointer 3 pixels right and
//                                                1 down with Space held), then the frame
//   BM_DrawAfterZoom/...                         the wheel turned one unit, or back: the
//                                                whole view composed again, then the frame
//   BM_DrawUnchangedFrameAfresh/...              for comparison: the map view drawn afresh,
//                                                each layer blended over the background
// Beside each frame's CPU time (frame_cpu_ms) stands the yardstick measured in the
// same run, one opaque copy of a 960 x 720 texture (opaque_copy_ms), and the ratio
// to it (x_copy). Last, a frame with the tile-size dialog open, kept whole and
// drawn afresh.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "bench/editor_bench_setup.h"
#include "editor/dialogs/tile_dimensions_dialog.h"
#include "engine/headless_canvas.h"

namespace {

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU milliseconds of one opaque copy of a 960 x 720 texture onto a 1280 x 720
// canvas: after 50 copies to warm up, the median of 5 batches of 200.
double opaque_copy_ms() {
    static const double median = [] {
        engine::HeadlessCanvas canvas(1280, 720);
        SDL_Renderer* r = canvas.renderer();
        engine::TexturePtr texture = engine::make_streaming_texture(r, 960, 720);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
        const SDL_Rect dst{0, 0, 960, 720};
        auto copies = [&](int n) {
            const double t0 = thread_cpu_ms();
            for (int k = 0; k < n; ++k) SDL_RenderCopy(r, texture.get(), nullptr, &dst);
            SDL_RenderFlush(r);
            return (thread_cpu_ms() - t0) / n;
        };
        copies(50);
        std::vector<double> batches;
        for (int b = 0; b < 5; ++b) batches.push_back(copies(200));
        std::sort(batches.begin(), batches.end());
        return batches[2];
    }();
    return median;
}

// Runs `frame` once per iteration and sets the counters: CPU ms per frame, the
// yardstick and their ratio.
template <typename Frame>
void measure_frames(benchmark::State& state, Frame frame) {
    const double copy = opaque_copy_ms();
    const double t0 = thread_cpu_ms();
    for (auto _ : state) frame();
    const double per_frame = (thread_cpu_ms() - t0) / static_cast<double>(state.iterations());
    state.counters["frame_cpu_ms"] = per_frame;
    state.counters["opaque_copy_ms"] = copy;
    state.counters["x_copy"] = per_frame / copy;
}

void draw_frame(bench_support::LargeMapEditor& editor) {
    SDL_Renderer* renderer = editor.h.canvas().renderer();
    editor.h.game().draw(renderer);
    SDL_RenderFlush(renderer);
}

// The editor of the case's tile size (argument 0), zoomed with the wheel to the
// case's zoom in percent (argument 1), after one drawn frame.
struct ZoomedEditor : bench_support::LargeMapEditor {
    explicit ZoomedEditor(const benchmark::State& state) : LargeMapEditor(static_cast<int>(state.range(0))) {
        for (int64_t pct = 100; pct < state.range(1); pct += 10) {
            h.wheel(1);
            h.step();
        }
        h.draw();
    }
};

void BM_OpaqueViewCopy(benchmark::State& state) {
    engine::HeadlessCanvas canvas(1280, 720);
    SDL_Renderer* r = canvas.renderer();
    engine::TexturePtr texture = engine::make_streaming_texture(r, 960, 720);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    const SDL_Rect dst{0, 0, 960, 720};
    measure_frames(state, [&] {
        SDL_RenderCopy(r, texture.get(), nullptr, &dst);
        SDL_RenderFlush(r);
    });
}

void BM_DrawUnchangedFrame(benchmark::State& state) {
    ZoomedEditor editor(state);
    measure_frames(state, [&] { draw_frame(editor); });
}

// A stamp into the visible part of the map, then the frame that shows it.
void BM_DrawAfterStamp(benchmark::State& state) {
    ZoomedEditor editor(state);
    editor::PlayState& e = editor.e();
    const editor::Selection block = {{1, 2}, {3, 4}};
    int k = 0;
    measure_frames(state, [&] {
        k = (k + 1) % 8;
        e.paint_to_array(e.tilemap_array, block, 2048 + k, 2048);
        e.update_tilemap();
        draw_frame(editor);
    });
}

// A pan step as the editor makes it (the pointer's move in screen pixels divided by
// the zoom): 3 pixels right and 1 down, back and forth over 300 pixels.
void BM_DrawAfterScroll(benchmark::State& state) {
    ZoomedEditor editor(state);
    engine::Camera& cam = *editor.e().map_cam;
    int x = 0, step = 3;
    measure_frames(state, [&] {
        if (x + step > 150 || x + step < -150) step = -step;
        x += step;
        cam.scroll.x += step / cam.zoom;
        cam.scroll.y += (step / 3) / cam.zoom;
        draw_frame(editor);
    });
}

// The wheel turned one unit and back, frame by frame (from zoom 2, out and back in):
// every frame composes the whole view again.
void BM_DrawAfterZoom(benchmark::State& state) {
    ZoomedEditor editor(state);
    engine::Camera& cam = *editor.e().map_cam;
    const double zoom = cam.zoom, other = zoom + (zoom < 2 ? 0.1 : -0.1);
    measure_frames(state, [&] {
        cam.zoom = cam.zoom == zoom ? other : zoom;
        draw_frame(editor);
    });
}

// For comparison: an unchanged frame with the map view drawn afresh, each layer
// blended over the background in every frame.
void BM_DrawUnchangedFrameAfresh(benchmark::State& state) {
    ZoomedEditor editor(state);
    editor.e().map_cam->keeps_picture = false;
    measure_frames(state, [&] { draw_frame(editor); });
}

// The rest of the frame (views' backgrounds, texts, tileset, outline) with the map
// layers hidden and the map view's background filled afresh.
void BM_DrawFrameWithoutMapLayers(benchmark::State& state) {
    bench_support::LargeMapEditor editor(16);
    editor.e().grid->visible = false;
    editor.e().tilemap->visible = false;
    editor.e().map_cam->keeps_picture = false;
    measure_frames(state, [&] { draw_frame(editor); });
}

// The tile-size dialog open over the editor, nothing moving: the frame kept whole
// while nothing it shows changes (argument 1), and drawn afresh with the dialog's
// backdrop blended over every view (argument 0).
void BM_DrawFrameUnderTheDialog(benchmark::State& state) {
    bench_support::LargeMapEditor editor(16);
    editor.e().open_sub_state(std::make_unique<editor::TileDimensionsDialog>(test_support::solid_tiles(16)));
    editor.h.step(2);
    editor.h.game().keeps_frames = state.range(0) == 1;
    measure_frames(state, [&] { draw_frame(editor); });
}

double min_of(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void frames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true)->ComputeStatistics("min", min_of);
}

// Tiles of 16 and 1 pixels at zooms 1, 1.5 and 2.
void tiles_and_zooms(benchmark::internal::Benchmark* b) {
    b->ArgNames({"tile", "zoom_pct"});
    for (int tile : {16, 1})
        for (int zoom_pct : {100, 150, 200}) b->Args({tile, zoom_pct});
    frames(b);
}

BENCHMARK(BM_OpaqueViewCopy)->Apply(frames);
BENCHMARK(BM_DrawUnchangedFrame)->Apply(tiles_and_zooms);
BENCHMARK(BM_DrawAfterStamp)->Apply(tiles_and_zooms);
BENCHMARK(BM_DrawAfterScroll)->Apply(tiles_and_zooms);
BENCHMARK(BM_DrawAfterZoom)->Apply(tiles_and_zooms);
BENCHMARK(BM_DrawUnchangedFrameAfresh)->Apply(tiles_and_zooms);
BENCHMARK(BM_DrawFrameWithoutMapLayers)->Apply(frames);
BENCHMARK(BM_DrawFrameUnderTheDialog)->Arg(1)->Arg(0)->Apply(frames);

}  // namespace

BENCHMARK_MAIN();
