#pragma once
// A private X display for one test: Xvfb on a free display number, stopped with the object.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

// True when a program of this name is on the PATH.
inline bool program_exists(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

class XvfbDisplay {
public:
    // Starts Xvfb with one screen of the given size and depth; name() is empty when
    // it could not be started.
    explicit XvfbDisplay(const std::string& screen = "1024x768x24") {
        int number_pipe[2];
        if (::pipe(number_pipe) != 0) return;
        // Xvfb picks a free display number itself and writes it to the descriptor given.
        // -noreset: without it the server resets when its last client leaves, and a
        // client that connects during the reset is dropped.
        std::string fd = std::to_string(number_pipe[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-noreset", "-screen", "0", screen,
                                         "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, number_pipe[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        bool started = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(number_pipe[1]);
        if (!started) server_ = -1;

        std::string number;
        pollfd wait_for{number_pipe[0], POLLIN, 0};
        char c = 0;
        while (started && ::poll(&wait_for, 1, 10000) == 1 && ::read(number_pipe[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(number_pipe[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay() {
        if (server_ <= 0) return;
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }

    const std::string& name() const { return name_; }  // such as ":5"

private:
    pid_t server_ = -1;
    std::string name_;
};

}  // namespace test_support
