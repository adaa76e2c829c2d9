// Start-up: the compiled-in configuration, the asset root, the game object's
// parameters, and the fatal-error path of the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "editor/play_state.h"
#include "engine/assets.h"
#include "engine/dialogs/file_chooser_module.h"
#include "engine/preloader.h"
#include "shell/app_config.h"
#include "shell/document_class.h"
#include "shell/manifest_resources.h"
#include "support/named_cases.h"

namespace {

namespace fs = std::filesystem;
using engine::ConfigRecord;
using engine::ConfigValue;

// The config must hold exactly nine keys with no rootPath among them. The text helper reads a
// key's value as a string.
TEST(AppConfig, HoldsTheCompiledInValues) {
    ConfigRecord config = shell::make_app_config();
    auto text = [&](const ConfigRecord& r, const char* key) { return *engine::find_key(r, key)->as_string(); };
    EXPECT_EQ(text(config, "build"), "20");
    EXPECT_EQ(text(config, "company"), "Selvarin");
    EXPECT_EQ(text(config, "file"), "TALVEN");
    EXPECT_EQ(*engine::find_key(config, "fps")->as_int(), 60);
    EXPECT_EQ(text(config, "name"), "TALVEN MAP EDITOR");
    EXPECT_EQ(text(config, "orientation"), "landscape");
    EXPECT_EQ(text(config, "version"), "0.2.1");
    EXPECT_EQ(engine::find_key(config, "rootPath"), nullptr);
    EXPECT_EQ(config.size(), 9u);

    // Each window flag is read with the opposite of its expected value as the fallback, so a
    // missing key fails the check rather than passing by default.
    const ConfigRecord& w = *engine::first_window(config);
    EXPECT_EQ(w.size(), 22u);
    EXPECT_EQ(engine::window_int(w, "width", 0), 1280);
    EXPECT_EQ(engine::window_int(w, "height", 0), 720);
    EXPECT_EQ(engine::window_int(w, "background", 0), 1);
    EXPECT_EQ(engine::window_int(w, "colorDepth", 0), 32);
    EXPECT_EQ(text(w, "title"), "TALVEN MAP EDITOR");
    for (auto [key, value] : {std::pair{"resizable", true}, {"hardware", true}, {"depthBuffer", true},
                              {"stencilBuffer", true}, {"fullscreen", false}, {"vsync", false},
                              {"borderless", false}, {"hidden", false}, {"allowHighDPI", false}})
        EXPECT_EQ(engine::window_bool(w, key, !value), value) << key;
    // x and y are present but hold null, while renderer is absent altogether.
    EXPECT_TRUE(engine::find_key(w, "x")->is_null());
    EXPECT_TRUE(engine::find_key(w, "y")->is_null());
    EXPECT_EQ(engine::find_key(w, "renderer"), nullptr);
}

// Without a config, the root is the executable path's folder with its trailing slash, and the
// library path is that root plus manifest/default.json. A config rootPath is joined as given, with
// no separator added, which gives assets-rootmanifest/default.json.
TEST(ManifestResources, RegistersTheDefaultLibraryUnderTheExecutablesFolder) {
    shell::ManifestResources::init(nullptr, "/opt/talven/TALVEN", "/home");
    EXPECT_EQ(engine::assets().default_root_path, "/opt/talven/");
    EXPECT_EQ(engine::assets().library_paths["default"], "/opt/talven/manifest/default.json");
    EXPECT_EQ(shell::ManifestResources::preloadLibraryNames, std::vector<std::string>{"default"});
    EXPECT_TRUE(shell::ManifestResources::preloadLibraries.empty());

    ConfigRecord config{{"rootPath", "assets-root"}};
    shell::ManifestResources::init(&config, "/opt/talven/TALVEN", "/home");
    EXPECT_EQ(engine::assets().library_paths["default"], "assets-rootmanifest/default.json");
}

// The window overrides set a 1600 x 900 logical size. Manifest init, preloading and then the
// document class follow the same order as start-up. The frame rate is expected at 30 on both the
// stage and the application.
TEST(Startup, WindowOverridesGiveTheLogicalGameSizeAndTheViews) {
    ConfigRecord config = shell::make_app_config();
    engine::apply_command_line(config, {"--window-width=1600", "--window-height=900", "--window-hidden=true",
                                        "--window-renderer=software"});
    engine::Application app(config);
    shell::ManifestResources::init(&config, std::string(TALVEN_BINARY_DIR) + "/TALVEN", "/");
    engine::Preloader preloader;
    for (const std::string& name : shell::ManifestResources::preloadLibraryNames) preloader.add_library_name(name);
    preloader.load();
    shell::DocumentClass document(app);

    EXPECT_EQ(document.game().width, 1600);
    EXPECT_EQ(document.game().height, 900);
    EXPECT_EQ(document.game().stage_frame_rate(), 30);
    EXPECT_EQ(app.frame_rate(), 30);
    ASSERT_EQ(editor::PlayState::i, document.game().state());
    // The views follow the overridden size: the map view is three quarters of 1600 (1200) and the
    // tileset view half of 900 (450).
    EXPECT_EQ(editor::PlayState::i->map_cam->width, 1200);
    EXPECT_EQ(editor::PlayState::i->tileset_cam->x, 1200);
    EXPECT_EQ(editor::PlayState::i->tileset_cam->height, 450);
}

struct RunResult {
    int exit_code;
    std::string output;
};

// Standard error is folded into the captured output. A failed popen, or an exit by signal, gives
// exit_code -1.
RunResult run(const std::string& command) {
    std::array<char, 512> buffer{};
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Startup, AnUnreadableManifestEndsWithTheErrorMessageAndExitCodeMinusOne) {
    fs::path dir = fs::temp_directory_path() / ("talven_no_manifest_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(TALVEN_BINARY_DIR) / "TALVEN", dir / "TALVEN", fs::copy_options::overwrite_existing);
    RunResult r = run("SDL_VIDEODRIVER=dummy " + (dir / "TALVEN").string());
    EXPECT_EQ(r.exit_code, 255);  // -1 as the process's exit status
    EXPECT_NE(r.output.find("Error: cannot read the asset manifest " + (dir / "manifest/default.json").string()),
              std::string::npos)
        << r.output;
    fs::remove_all(dir);
}

// A closed output (a pipe whose reader has gone) makes writes fail, not the
// process end: the fatal-error text goes nowhere and the exit code is still -1.
TEST(Startup, OutputToAPipeWithoutReaderDoesNotEndTheProcess) {
    fs::path dir = fs::temp_directory_path() / ("talven_closed_output_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(TALVEN_BINARY_DIR) / "TALVEN", dir / "TALVEN", fs::copy_options::overwrite_existing);
    // The read end is closed before the fork, so the child's stdout and stderr lead to a pipe with
    // no reader and every write there fails.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const std::string program = (dir / "TALVEN").string();
    // The program path is built before the fork, so the child only redirects, sets the environment
    // and calls execl. Exit code 127 marks a failed exec.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL);  // as a shell starts it, whatever this test program does
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    // A SIGPIPE death shows up as WIFSIGNALED. The expected outcome is a normal exit with status
    // 255.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << status;
    fs::remove_all(dir);
}

// The editor copied into a folder of its own with its assets beside it, and in place of the file
// chooser module nothing, or a file that is not a library: start-up ends with the "Error" text
// and exit code -1.
struct ChooserModuleCase {
    // reason is a fragment of the loader's error text, expected after the "Could not load module"
    // message.
    const char* name;
    const char* module_bytes;  // null: no module file
    const char* reason;
};

using test_support::PrintTo;

class StartupWithoutItsChooserModule : public testing::TestWithParam<ChooserModuleCase> {
protected:
    // Any folder left from an earlier run with the same process id is removed first, because
    // copy_file without overwrite fails on an existing file. The module file is written only when
    // the case gives bytes.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("talven_chooser_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::path built(TALVEN_BINARY_DIR);
        fs::copy_file(built / "TALVEN", dir_ / "TALVEN");
        fs::copy(built / "assets", dir_ / "assets", fs::copy_options::recursive);
        fs::copy(built / "manifest", dir_ / "manifest", fs::copy_options::recursive);
        if (const char* bytes = GetParam().module_bytes) std::ofstream(engine::file_chooser_module_in(dir_.string())) << bytes;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// The reason is searched from where the prefix was found, so it must appear after the module's
// path.
TEST_P(StartupWithoutItsChooserModule, EndsWithTheErrorMessageAndExitCodeMinusOne) {
    RunResult r = run("SDL_VIDEODRIVER=dummy " + (dir_ / "TALVEN").string());
    EXPECT_EQ(r.exit_code, 255);
    std::string text = "Error: Could not load module " + engine::file_chooser_module_in(dir_.string()) + ": ";
    size_t at = r.output.find(text);
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_NE(r.output.find(GetParam().reason, at), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Modules, StartupWithoutItsChooserModule,
                         testing::Values(ChooserModuleCase{"Missing", nullptr, "cannot open shared object file"},
                                         ChooserModuleCase{"NotALibrary", "not a library, but long enough to hold "
                                                                          "the header that a library begins with",
                                                           "invalid ELF header"}),
                         test_support::CaseName());

}  // namespace

namespace {

// nm lists the executable's defined dynamic symbols, and " D " marks each of the two
// GPU-preference symbols as initialised data.
TEST(Executable, ExportsTheGpuPreferenceSymbols) {
    RunResult r = run("nm -D --defined-only " + std::string(TALVEN_BINARY_DIR) + "/TALVEN");
    EXPECT_NE(r.output.find(" D NvOptimusEnablement"), std::string::npos);
    EXPECT_NE(r.output.find(" D AmdPowerXpressRequestHighPerformance"), std::string::npos);
}

// GTK is the file chooser module's alone: the executable starts without mapping it.
TEST(Executable, DoesNotLoadGtkAtStart) {
    // Checking for SDL2 first shows that ldd actually listed libraries, so the missing GTK and GDK
    // entries cannot come from empty output.
    RunResult r = run("ldd " + std::string(TALVEN_BINARY_DIR) + "/TALVEN");
    EXPECT_NE(r.output.find("libSDL2"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("libgtk"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("libgdk"), std::string::npos) << r.output;
}

}  // namespace
