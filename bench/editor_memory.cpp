// Peak resident memory of the editor with a 4096 x 4096 map (64 MB of ids): each
// case runs in a fresh process of its own (this program started again with
// --peak-child), and the parent reports the child's peak from wait4.
//   idle   the editor with a tileset shown and its 16 x 9 start map
//   built  a 4096 x 4096 map put into the editor's rows, shown and drawn
//   opened the same map opened from a map file with Ctrl+O, shown, drawn and painted
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/editor_bench_setup.h"

#include "peak_memory.h"

namespace {

constexpr int kSide = 4096;
constexpr double kIdsMB = kSide * 1.0 * kSide * sizeof(int32_t) / (1024.0 * 1024.0);

std::string map_file() { return "/tmp/talven-bench-editor-map-" + std::to_string(::getpid()) + ".json"; }

// The map text, written row by row so that the parent stays small.
bool write_map_file(const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    std::fputs("{\"data\":[", out);
    for (int r = 0; r < kSide; ++r) {
        std::fputs(r ? ",[" : "[", out);
        for (int c = 0; c < kSide; ++c) std::fprintf(out, c ? ",%d" : "%d", (r + c) % 8);
        std::fputc(']', out);
    }
    std::fputs("],\"tileset\":\"tiles.png\"}", out);
    return std::fclose(out) == 0;
}

long peak_kib_of_child(const char* mode, const std::string& file) {
    return bench_support::peak_kib_of_child("bench_editor_memory", mode, file);
}

int run_peak_child(const std::string& mode, const std::string& file) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    test_support::RecordingFileDialogs dialogs;
    test_support::HeadlessEditor h(1280, 720, &dialogs);
    test_support::show_tileset(h, test_support::solid_tiles(16), 16);
    h.step();
    editor::PlayState& e = h.editor();
    if (mode == "built") {
        bench_support::fill_striped(e.tilemap_array, kSide, kSide);
        e.update_tilemap();
    } else if (mode == "opened") {
        dialogs.open_answer = std::vector<std::string>{file};
        h.press_key(engine::key::CONTROL);
        h.press_key('O');
        h.step();
        h.release_key('O');
        h.release_key(engine::key::CONTROL);
    }
    h.move_mouse(100, 100);
    h.press_left();
    h.step(3);
    h.draw();
    const bool big = e.tilemap_width == kSide && e.tilemap_height == kSide;
    return (mode == "idle") != big ? 0 : 1;
}

void BM_PeakMemory(benchmark::State& state, const char* mode) {
    const std::string file = map_file();
    if (std::strcmp(mode, "opened") == 0 && !write_map_file(file)) {
        state.SkipWithError("cannot write the map file");
        return;
    }
    long kib = 0;
    for (auto _ : state) kib = peak_kib_of_child(mode, file);
    std::remove(file.c_str());
    if (kib < 0) {
        state.SkipWithError("the child failed");
        return;
    }
    const double mb = kib / 1024.0;
    state.counters["peak_MiB"] = mb;
    state.counters["peak_per_ids"] = mb / kIdsMB;
}
BENCHMARK_CAPTURE(BM_PeakMemory, idle, "idle")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, built, "built")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PeakMemory, opened, "opened")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--peak-child") == 0) return run_peak_child(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
