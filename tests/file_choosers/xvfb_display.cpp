#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace dialogs_test {

bool program_exists(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

XvfbDisplay::XvfbDisplay() {
    int number_pipe[2];
    if (::pipe(number_pipe) != 0) return;
    // Xvfb picks a free display number itself and writes it to the descriptor given.
    // -noreset: without it the server resets when its last client leaves, and a
    // client that connects during the reset is dropped.
    std::string fd = std::to_string(number_pipe[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-noreset", "-screen", "0", "1024x768x24",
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

XvfbDisplay::~XvfbDisplay() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

}  // namespace dialogs_test
