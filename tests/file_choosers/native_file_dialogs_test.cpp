// The real GTK chooser, through the file chooser module the build puts beside the executable:
// without a display it answers "cancelled"; on a private Xvfb display it is driven with xdotool
// (drive_chooser.sh) and must return what was typed, then leave the screen. Every dialog runs in
// a child process, so GTK never starts in the test process itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/dialogs/file_chooser_module.h"
#include "engine/dialogs/file_dialogs.h"
#include "support/xvfb_display.h"

namespace dialogs_test {
namespace {

using test_support::program_exists;
using test_support::XvfbDisplay;

using DialogCall = std::function<std::string(engine::FileDialogs&)>;

const engine::FileFilter kPictures{2, {"PNG files", "JPEG files"}, {"*.png", "*.jpg;*.jpeg"}};

// The native dialogs from the module beside the editor's executable.
std::unique_ptr<engine::FileDialogs> module_dialogs() {
    return engine::make_native_file_dialogs(
        std::make_shared<engine::FileChooserModule>(engine::file_chooser_module_in(TALVEN_BINARY_DIR)));
}

std::string describe(const std::optional<std::vector<std::string>>& paths) {
    if (!paths) return "cancelled";
    std::string text = "chosen";
    for (const std::string& path : *paths) text += "\n" + path;
    return text;
}

std::string describe(const std::optional<std::string>& path) { return path ? "chosen\n" + *path : "cancelled"; }

// One dialog in a child process on `display` (none: no display at all), started in `folder`.
// After the dialog returns, the child reports its answer and stays alive until finish(), so that
// the test sees whether the window left the screen while the program goes on.
class ChildDialog {
public:
    ChildDialog(const std::string& display, const std::string& folder, const DialogCall& call) {
        if (::pipe(answer_) != 0 || ::pipe(hold_) != 0) return;
        child_ = ::fork();
        if (child_ == 0) run_child(display, folder, call);
        ::close(answer_[1]);
        ::close(hold_[0]);
    }
    ChildDialog(const ChildDialog&) = delete;
    ChildDialog& operator=(const ChildDialog&) = delete;
    ~ChildDialog() { finish(); }

    void kill() {
        if (child_ > 0) ::kill(child_, SIGKILL);
    }

    // The child's answer; empty when it died before giving one.
    std::string answer() {
        std::string text;
        char buffer[256];
        ssize_t got;
        while ((got = ::read(answer_[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
        return text;
    }

    void finish() {
        if (child_ <= 0) return;
        ::close(hold_[1]);
        ::close(answer_[0]);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    [[noreturn]] void run_child(const std::string& display, const std::string& folder, const DialogCall& call) {
        ::close(answer_[0]);
        ::close(hold_[1]);
        ::alarm(60);  // a dialog that nobody closes ends the child, and so the test
        ::unsetenv("WAYLAND_DISPLAY");
        if (display.empty()) ::unsetenv("DISPLAY");
        else ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        ::setenv("NO_AT_BRIDGE", "1", 1);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(2);
        std::unique_ptr<engine::FileDialogs> dialogs = module_dialogs();
        std::string text = call(*dialogs);
        if (::write(answer_[1], text.data(), text.size()) < 0) ::_exit(3);
        ::close(answer_[1]);
        char c;
        while (::read(hold_[0], &c, 1) > 0) {
        }
        ::_exit(0);  // no exit handlers: GTK's state dies with the child
    }

    pid_t child_ = -1;
    int answer_[2] = {-1, -1};
    int hold_[2] = {-1, -1};
};

TEST(NativeFileDialogs, WithoutADisplayEveryDialogIsCancelledWithOneLineOnStderr) {
    EXPECT_EXIT(
        {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            std::unique_ptr<engine::FileDialogs> dialogs = module_dialogs();
            bool open_cancelled = !dialogs->open_file("Select a file please!", "message", &kPictures);
            bool save_cancelled = !dialogs->save_file("", "Select a destination", "../../../", nullptr);
            ::_exit(open_cancelled && save_cancelled ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^file dialog: [^\n]*\nfile dialog: [^\n]*\n$");
}

std::string driver_script() { return std::string(TALVEN_SOURCE_DIR) + "/tests/file_choosers/drive_chooser.sh"; }

class NativeFileDialogsOnXvfb : public testing::Test {
protected:
    void SetUp() override {
        if (!program_exists("Xvfb") || !program_exists("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        display_ = std::make_unique<XvfbDisplay>();
        ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
        folder_ = std::filesystem::path(testing::TempDir()) / ("native_dialogs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "maps" / "run");
        std::ofstream(folder_ / "tiles.PNG") << "not decoded here";
    }
    void TearDown() override {
        display_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Runs the dialog, answers it with drive_chooser.sh, and returns the child's answer.
    std::string answer_dialog(const std::string& working_folder, const DialogCall& call, const std::string& title,
                              const std::string& typed) {
        ChildDialog child(display_->name(), working_folder, call);
        std::string command = "DISPLAY=" + display_->name() + " bash '" + driver_script() + "' '" + title + "' '" +
                              typed + "'";
        int driven = std::system(command.c_str());
        EXPECT_EQ(driven, 0) << "the chooser did not show or did not leave the screen";
        if (driven != 0) child.kill();
        return child.answer();
    }

    std::unique_ptr<XvfbDisplay> display_;
    std::filesystem::path folder_;
};

TEST_F(NativeFileDialogsOnXvfb, OpenReturnsTheTypedPath) {
    std::string picture = (folder_ / "tiles.PNG").string();
    std::string answer = answer_dialog(
        "", [](engine::FileDialogs& d) { return describe(d.open_file("Select a file please!", "m", &kPictures)); },
        "^Select a file please!$", picture);
    EXPECT_EQ(answer, "chosen\n" + picture);
}

TEST_F(NativeFileDialogsOnXvfb, SaveStartsInTheRelativeFolderAndShowsTheMessageAsTitle) {
    // A bare name typed into the save chooser lands in the folder it started in.
    std::string answer = answer_dialog(
        (folder_ / "maps" / "run").string(),
        [](engine::FileDialogs& d) { return describe(d.save_file("", "Select a destination", "../../", nullptr)); },
        "^Select a destination$", "level one.json");
    EXPECT_EQ(answer, "chosen\n" + (folder_ / "level one.json").string());
}

TEST_F(NativeFileDialogsOnXvfb, EscapeCancelsBothKinds) {
    std::string opened = answer_dialog(
        "", [](engine::FileDialogs& d) { return describe(d.open_file("Pick one", "m", nullptr)); }, "^Pick one$",
        "--cancel");
    EXPECT_EQ(opened, "cancelled");
    std::string saved = answer_dialog(
        "", [](engine::FileDialogs& d) { return describe(d.save_file("Save it", "m", "/", nullptr)); },
        "^Save it$", "--cancel");
    EXPECT_EQ(saved, "cancelled");
}

}  // namespace
}  // namespace dialogs_test
