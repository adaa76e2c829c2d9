#pragma once
// Peak memory of one step in a fresh process: the benchmark program runs itself
// again as `PROGRAM --peak-child MODE FILE`, and the parent reads the child's peak
// resident size from wait4.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace bench_support {

// The child's peak resident size in KiB, or -1 when it failed.
inline long peak_kib_of_child(const char* program_name, const char* mode, const std::string& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", program_name, "--peak-child", mode, file.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace bench_support
