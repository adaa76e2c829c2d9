// Map file speed and memory on a 4096 x 4096 map (about 60% empty cells, the
// rest random ids 1..255, about 44 MB of text).
//
//   bench_format_map_json                  reading, writing, and simdjson's on-demand walk as a
//                                          yardstick, then the ratios and the peak memory
//   bench_format_map_json --peak-memory    only the peak resident memory of reading and of writing,
//                                          each measured in a fresh process of its own
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/files/format/map_json_reader.h"
#include "editor/files/format/map_json_writer.h"

#ifdef TALVEN_HAVE_SIMDJSON
#include <simdjson.h>

#endif
#include "peak_memory.h"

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
BENCHMARK(BM_ReadMap)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
BENCHMARK(BM_WriteMap)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
BENCHMARK(BM_SimdjsonOnDemandWalk)->Unit(benchmark::kMillisecond)->Repetitions(5);
#endif

// ---- peak memory, each step in a fresh process of its own ----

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

struct PeakMemory {
    double text = 0;  // bytes
    long idle = -1;   // KiB
    long read = -1;
    long write = -1;
};

// Taken while this process is still small: a forked child's peak counts what it
// shared with its parent before exec.
PeakMemory measure_peak_memory() {
    PeakMemory peak;
    const std::string file = "/tmp/talven-bench-map-" + std::to_string(::getpid()) + ".json";
    if (peak_kib_of_child("make", file) < 0) return peak;
    peak.text = static_cast<double>(std::ifstream(file, std::ios::binary | std::ios::ate).tellg());
    peak.idle = peak_kib_of_child("idle", file);
    peak.read = peak_kib_of_child("read", file);
    peak.write = peak_kib_of_child("write", file);
    std::remove(file.c_str());
    return peak;
}

int report_peak_memory(const PeakMemory& peak) {
    if (peak.idle < 0 || peak.read < 0 || peak.write < 0) {
        std::printf("FAILED: peak memory not measured\n");
        return 1;
    }
    const double mb = 1e6;
    const double ids = static_cast<double>(kSide * kSide * sizeof(int32_t));
    std::printf("text %.1f MB, ids %.1f MB, budget (ids + 2 x text) %.1f MB\n", peak.text / mb, ids / mb,
                (ids + 2 * peak.text) / mb);
    std::printf("peak resident memory: empty process %.1f MB, reading the file %.1f MB, writing the map %.1f MB\n",
                peak.idle * 1024 / mb, peak.read * 1024 / mb, peak.write * 1024 / mb);
    // Reading must hold the text and the ids at once; all it needs beyond them is overhead.
    std::printf("reading beyond the empty process, the text and the ids: %.1f MB; goal: under the budget, and no\n"
                "more than the text and the ids need (the RapidJSON reader before it: 115.3 MB in all)\n",
                ((peak.read - peak.idle) * 1024.0 - peak.text - ids) / mb);
    return 0;
}

// Keeps the time of every repetition, in milliseconds, by benchmark name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;
};

double min_of(std::vector<double> times) { return *std::min_element(times.begin(), times.end()); }

double median_of(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The goals, each beside what this run measured. Times are taken as the min
// and the median of the repetitions, since other work on the machine only adds time.
void report_ratios(const RecordingReporter& reporter) {
    const auto& times = reporter.times;
    const auto ratio = [&](const char* a, const char* b, double (*pick)(std::vector<double>)) {
        return pick(times.at(a)) / pick(times.at(b));
    };
    if (times.count("BM_ReadMap") == 0 || times.count("BM_WriteMap") == 0) return;
    std::printf("\nreading %.1f ms (min), %.1f ms (median); writing %.1f ms (min)\n", min_of(times.at("BM_ReadMap")),
                median_of(times.at("BM_ReadMap")), min_of(times.at("BM_WriteMap")));
    std::printf("writing / reading: %.2f (min), %.2f (median); goal: at most 1.0\n",
                ratio("BM_WriteMap", "BM_ReadMap", min_of), ratio("BM_WriteMap", "BM_ReadMap", median_of));
    if (times.count("BM_SimdjsonOnDemandWalk") == 0) return;
    std::printf("simdjson on-demand walk %.1f ms (min), %.1f ms (median)\n", min_of(times.at("BM_SimdjsonOnDemandWalk")),
                median_of(times.at("BM_SimdjsonOnDemandWalk")));
    std::printf("reading / simdjson on-demand: %.2f (min), %.2f (median); goal: at most 1.0\n",
                ratio("BM_ReadMap", "BM_SimdjsonOnDemandWalk", min_of),
                ratio("BM_ReadMap", "BM_SimdjsonOnDemandWalk", median_of));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--peak-memory") == 0) return report_peak_memory(measure_peak_memory());
    if (argc >= 4 && std::strcmp(argv[1], "--peak-child") == 0) return run_peak_child(argv[2], argv[3]);
    const PeakMemory peak = measure_peak_memory();
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report_ratios(reporter);
    return report_peak_memory(peak);
}
