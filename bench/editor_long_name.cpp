// Opening a map whose tileset name is 1 MB long: the status line then holds
// "LOADED MAP: path (ORIGINAL TILES: name)". Each case opens the map with Ctrl+O in
// the headless editor and draws one frame; its peak resident memory is measured in
// a fresh process of its own (this program started again with --peak-child).
//   short      a 9-byte name, for comparison
//   letters    one 1 MB word
//   words      1 MB of five-letter words: thousands of wrapped lines
//   multibyte  1 MB of two-, three- and four-byte characters and invalid bytes
//   marks      1 MB of letters each under 400 combining marks, between spaces
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/editor_bench_setup.h"

#include "peak_memory.h"

namespace {

constexpr size_t kNameBytes = 1 << 20;

std::string repeated(const std::string& piece) {
    std::string name;
    while (name.size() + piece.size() <= kNameBytes) name += piece;
    return name;
}

std::string tileset_name(const std::string& kind) {
    if (kind == "letters") return repeated("abcdefghijklmnopqrstuvwxyz");
    if (kind == "words") return repeated("tile ");
    if (kind == "multibyte") return repeated("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xFF\xC3 ");
    if (kind == "marks") {
        std::string word = "a";
        for (int k = 0; k < 400; ++k) word += "\xCC\x81";
        return repeated(word + " ");
    }
    return "tiles.png";
}

std::string map_file(const std::string& kind) {
    return "/tmp/talven-bench-long-name-" + kind + "-" + std::to_string(::getpid()) + ".json";
}

// None of the names needs escaping.
bool write_map_file(const std::string& path, const std::string& kind) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const std::string text = "{\"data\":[[1,2],[3,4]],\"tileset\":\"" + tileset_name(kind) + "\"}";
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fclose(out) == 0;
}

struct OpeningEditor {
    test_support::RecordingFileDialogs dialogs;
    test_support::HeadlessEditor h{1280, 720, &dialogs};

    explicit OpeningEditor(const std::string& file) {
        test_support::show_tileset(h, test_support::solid_tiles(16), 16);
        h.step();
        dialogs.open_answer = std::vector<std::string>{file};
    }
    // Ctrl+O with the file chosen, then one drawn frame; true when the map was opened.
    bool open_and_draw() {
        h.press_key(engine::key::CONTROL);
        h.press_key('O');
        h.step();
        h.release_key('O');
        h.release_key(engine::key::CONTROL);
        h.draw();
        return h.editor().status_text->text().rfind("LOADED MAP: ", 0) == 0;
    }
};

int run_peak_child(const std::string& file) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    OpeningEditor editor(file);
    return editor.open_and_draw() ? 0 : 1;
}

void BM_OpenMap(benchmark::State& state, const char* kind) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string file = map_file(kind);
    if (!write_map_file(file, kind)) {
        state.SkipWithError("cannot write the map file");
        return;
    }
    {
        OpeningEditor editor(file);
        for (auto _ : state) {
            state.PauseTiming();
            editor.h.editor().status_text->set_text("");
            state.ResumeTiming();
            if (!editor.open_and_draw()) state.SkipWithError("the map was not opened");
        }
    }
    const long kib = bench_support::peak_kib_of_child("bench_editor_long_name", kind, file);
    std::remove(file.c_str());
    if (kib < 0) {
        state.SkipWithError("the child failed");
        return;
    }
    state.counters["peak_MiB"] = kib / 1024.0;
}
BENCHMARK_CAPTURE(BM_OpenMap, short, "short")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenMap, letters, "letters")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenMap, words, "words")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenMap, multibyte, "multibyte")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenMap, marks, "marks")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--peak-child") == 0) return run_peak_child(argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
