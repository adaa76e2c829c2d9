// Time from process start to the first drawn frame of the real editor, under an X
// server (bench/run starts Xvfb): the executable is spawned, and the clock stops
// when the window's map view shows its background colour. Beside it, in the same
// run, a bare SDL program that opens the same window and presents one frame of
// that colour (x_bare: the editor's median over the bare program's).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace {

Window find_window(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned k = 0; k < n && !found; ++k) found = find_window(d, children[k], title);
    if (children) XFree(children);
    return found;
}

bool shows_map_background(Display* d, Window w) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs) || attrs.map_state != IsViewable) return false;
    XImage* image = XGetImage(d, w, 10, 10, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) == 0x363543;
}

int x_error_ignored(Display*, XErrorEvent*) { return 0; }

// One start of the editor: seconds until its first frame shows, or a negative value.
double seconds_to_first_frame(Display* display, std::string& exe) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = {exe.data(), nullptr};
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    bool drawn = false;
    while (!drawn && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        // Searched afresh each time: the platform may replace its first window.
        Window window = find_window(display, DefaultRootWindow(display), "TALVEN MAP EDITOR");
        drawn = window && shows_map_background(display, window);
    }
    auto end = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return drawn ? std::chrono::duration<double>(end - start).count() : -1;
}

double median_of(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Each iteration starts the editor and the bare program 15 times each, in turn,
// and reports the editor's median as its time, beside the bare program's.
void BM_StartToFirstFrame(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X display (run through bench/run, which starts Xvfb)");
        return;
    }
    XSetErrorHandler(x_error_ignored);
    std::string editor = std::string(TALVEN_BINARY_DIR) + "/TALVEN";
    std::string bare = TALVEN_BARE_PROGRAM;
    for (auto _ : state) {
        std::vector<double> editor_times, bare_times;
        for (int run = 0; run < 15; ++run) {
            const double e = seconds_to_first_frame(display, editor);
            const double b = seconds_to_first_frame(display, bare);
            if (e < 0 || b < 0) {
                state.SkipWithError("no frame within 10 s");
                break;
            }
            editor_times.push_back(e);
            bare_times.push_back(b);
        }
        if (editor_times.size() < 15) break;
        const double editor_median = median_of(editor_times), bare_median = median_of(bare_times);
        state.SetIterationTime(editor_median);
        state.counters["median_ms"] = editor_median * 1000;
        state.counters["min_ms"] = *std::min_element(editor_times.begin(), editor_times.end()) * 1000;
        state.counters["bare_median_ms"] = bare_median * 1000;
        state.counters["bare_min_ms"] = *std::min_element(bare_times.begin(), bare_times.end()) * 1000;
        state.counters["x_bare"] = editor_median / bare_median;
    }
    XCloseDisplay(display);
}

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
