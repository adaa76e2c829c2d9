// Loading the file chooser module: the module the build puts beside the executable loads and
// exports its one function; every way a module can fail to load gives the reason in the text that
// ends start-up, and the dialogs over such a module answer "cancelled" instead of failing later.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/dialogs/file_chooser_module.h"
#include "support/named_cases.h"

namespace dialogs_test {
namespace {

namespace fs = std::filesystem;

std::string built_module() { return engine::file_chooser_module_in(TALVEN_BINARY_DIR); }

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built module with every `from` in its bytes written as `to` (of the same length): a name
// in its tables that no longer matches what the loader looks for.
std::string patched_module(const std::string& from, const std::string& to) {
    std::string bytes = read_bytes(built_module());
    size_t replaced = 0;
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++replaced;
    }
    EXPECT_GT(replaced, 0u) << from << " is not in the module";
    return bytes;
}

std::string command_output(const std::string& command) {
    std::array<char, 256> buffer{};
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    if (pipe) pclose(pipe);
    return output;
}

TEST(FileChooserModule, TheBuiltModuleLoadsAndMakesDialogs) {
    engine::FileChooserModule module(built_module());
    module.start();
    EXPECT_EQ(module.failure(), "");
    EXPECT_NE(module.make_dialogs(), nullptr);  // GTK itself starts only at a dialog
}

TEST(FileChooserModule, ExportsOnlyItsEntry) {
    EXPECT_EQ(command_output("nm -D --defined-only '" + built_module() + "' | awk '{print $3}'"),
              "talven_make_file_dialogs\n");
}

struct BrokenModule {
    const char* name;
    std::string (*content)();  // the module file's bytes; null: no file at all
    const char* reason;        // what the text gives after the path
};

using test_support::PrintTo;

class ModuleThatCannotLoad : public testing::TestWithParam<BrokenModule> {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) / ("chooser_module_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        path_ = engine::file_chooser_module_in(folder_.string());
        if (GetParam().content) std::ofstream(path_, std::ios::binary) << GetParam().content();
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    std::string path_;
};

TEST_P(ModuleThatCannotLoad, NamesTheModuleAndTheReason) {
    engine::FileChooserModule module(path_);
    const std::string& failure = module.failure();  // starts the load itself
    std::string start = "Could not load module " + path_ + ": ";
    EXPECT_EQ(failure.substr(0, start.size()), start) << failure;
    EXPECT_NE(failure.find(GetParam().reason, start.size()), std::string::npos) << failure;
    EXPECT_EQ(module.make_dialogs(), nullptr);
}

TEST_P(ModuleThatCannotLoad, LeavesEveryDialogCancelledWithOneLineOnStderr) {
    auto module = std::make_shared<engine::FileChooserModule>(path_);
    std::unique_ptr<engine::FileDialogs> dialogs = engine::make_native_file_dialogs(module);
    testing::internal::CaptureStderr();
    bool open_cancelled = !dialogs->open_file("Open", "m", nullptr);
    bool save_cancelled = !dialogs->save_file("", "Save", "", nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(open_cancelled);
    EXPECT_TRUE(save_cancelled);
    std::string line = "file dialog: " + module->failure() + ", taken as cancelled\n";
    EXPECT_EQ(said, line + line);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ModuleThatCannotLoad,
    testing::Values(
        BrokenModule{"Missing", nullptr, "cannot open shared object file"},
        BrokenModule{"NotALibrary", [] { return std::string(200, 'x'); }, "invalid ELF header"},
        BrokenModule{"WithoutGtk", [] { return patched_module("libgtk-3.so.0", "libgtk-X.so.0"); },
                     "libgtk-X.so.0: cannot open shared object file"},
        BrokenModule{"WithoutItsEntry",
                     [] { return patched_module("talven_make_file_dialogs", "talven_make_file_dialogX"); },
                     "undefined symbol: talven_make_file_dialogs"}),
    test_support::CaseName());

}  // namespace
}  // namespace dialogs_test
