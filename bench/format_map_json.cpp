// Map file speed and memory on a 4096 x 4096 map (about 60% empty cells, the
// rest random ids 1..255, about 44 MB of text).
//
//   bench_format_map_json                  reading, writing, and simdjson's on-demand walk as a yardstick
//   bench_format_map_json --peak-memory    peak resident memory of reading and of writing, each
//                                          measured in a fresh process of its own
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/files/format/map_json_reader.h"
#include "editor/files/format/map_json_writer.h"

#ifdef TALVEN_HAVE_SIMDJSON
#include <simdjson.h>

#include "peak_memory.h"
#endif

namespace {

constexpr size_t kSide = 4096;
constexpr const char* kTileset = "tiles.png";

editor::TileRows make_map() {
    std::mt19937 random(4096);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int32_t> id(1, 255);
    editor::TileRows rows(kSide, editor::TileRow(kSide, 0));
    for (auto& row : rows) {
        for (auto& cell : row) cell = percent(random) < 60 ? 0 : id(random);
    }
    return rows;
}

const editor::TileRows& the_map() {
    static const editor::TileRows rows = make_map();
    return rows;
}

const std::string& the_text() {
    static const std::string text = editor::map_to_json(the_map(), kTileset);
    return text;
}

void BM_ReadMap(benchmark::State& state) {
    const std::string& text = the_text();
    for (auto _ : state) {
        editor::MapReadResult result = editor::read_map_json(text);
        if (result.kind != editor::MapReadResult::Kind::Map) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadMap)->Unit(benchmark::kMillisecond);

void BM_WriteMap(benchmark::State& state) {
    const editor::TileRows& rows = the_map();
    size_t size = 0;
    for (auto _ : state) {
        std::string text = editor::map_to_json(rows, kTileset);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteMap)->Unit(benchmark::kMillisecond);

#ifdef TALVEN_HAVE_SIMDJSON
// Not our code: how fast the same text can be walked at all (ids summed, nothing stored).
void BM_SimdjsonOnDemandWalk(benchmark::State& state) {
    const simdjson::padded_string padded(the_text());
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        simdjson::ondemand::document doc = parser.iterate(padded);
        int64_t sum = 0;
        for (auto row : doc["data"].get_array()) {
            for (auto id : row.get_array()) sum += id.get_int64();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * the_text().size()));
}
BENCHMARK(BM_SimdjsonOnDemandWalk)->Unit(benchmark::kMillisecond);
#endif

// ---- peak memory, each step in a fresh process of its own ----
// The parent never builds the map: a forked child's peak counts what it shared
// with its parent before exec.

long peak_kib_of_child(const char* mode, const std::string& file) {
    return bench_support::peak_kib_of_child("bench_format_map_json", mode, file);
}

std::string read_whole_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string text(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

int run_peak_child(const std::string& mode, const std::string& file) {
    if (mode == "idle") return 0;
    if (mode == "make") {
        std::ofstream(file, std::ios::binary) << the_text();
        return 0;
    }
    if (mode == "write") return editor::map_to_json(make_map(), kTileset).empty() ? 1 : 0;
    return editor::read_map_json(read_whole_file(file)).kind == editor::MapReadResult::Kind::Map ? 0 : 1;
}

int report_peak_memory() {
    const std::string file = "/tmp/talven-bench-map-" + std::to_string(::getpid()) + ".json";
    if (peak_kib_of_child("make", file) < 0) return 1;
    const double text = static_cast<double>(std::ifstream(file, std::ios::binary | std::ios::ate).tellg());
    const long idle = peak_kib_of_child("idle", file);
    const long read = peak_kib_of_child("read", file);
    const long write = peak_kib_of_child("write", file);
    std::remove(file.c_str());
    const double mb = 1e6;
    const double ids = static_cast<double>(kSide * kSide * sizeof(int32_t));
    std::printf("text %.1f MB, ids %.1f MB, budget (ids + 2 x text) %.1f MB\n", text / mb, ids / mb,
                (ids + 2 * text) / mb);
    std::printf("peak resident memory: empty process %.1f MB, reading the file %.1f MB, writing the map %.1f MB\n",
                idle * 1024 / mb, read * 1024 / mb, write * 1024 / mb);
    return read > 0 && write > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--peak-memory") == 0) return report_peak_memory();
    if (argc >= 4 && std::strcmp(argv[1], "--peak-child") == 0) return run_peak_child(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
