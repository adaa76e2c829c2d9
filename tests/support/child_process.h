#pragma once
// Runs part of a test in a forked child: for checks that need process-wide
// settings (a file size limit, a mount namespace) or an unprivileged user, which
// must not touch the test process itself.
//
// The body returns an empty text when all is well, else what went wrong; a text
// that starts with "skip: " asks the test to skip.
#include <csignal>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

inline constexpr uid_t kNobodyId = 65534;

// When the tests run as root, permission checks need someone they apply to.
inline std::string become_unprivileged() {
    if (::getuid() != 0) return "";
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobodyId, kNobodyId, kNobodyId) != 0 ||
        ::setresuid(kNobodyId, kNobodyId, kNobodyId) != 0) {
        return "could not drop root privileges";
    }
    return "";
}

inline std::string run_in_child(const std::function<std::string()>& body, bool unprivileged = false) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(channel[0]);
        std::string message = unprivileged ? become_unprivileged() : "";
        if (message.empty()) message = body();
        const char* cursor = message.data();
        size_t left = message.size();
        while (left > 0) {
            const ssize_t sent = ::write(channel[1], cursor, left);
            if (sent <= 0) break;
            cursor += sent;
            left -= static_cast<size_t>(sent);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "child died of signal " + std::to_string(WTERMSIG(status)) + " " + message;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child exited with " + std::to_string(WEXITSTATUS(status));
    return message;
}

}  // namespace test_support
