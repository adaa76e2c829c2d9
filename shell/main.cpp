// Process entry of the editor.
#include <csignal>
#include <string>
#include <vector>

#include "shell/application_main.h"

// Ask hybrid-graphics drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"), used)) int NvOptimusEnablement = 1;
__attribute__((visibility("default"), used)) int AmdPowerXpressRequestHighPerformance = 1;
}

int main(int argc, char** argv) {
    // Standard output and error may be pipes whose reader has gone (a launcher's log,
    // `| head`): a trace line or a library's warning written there then fails
    // instead of ending the editor with its map.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return shell::run_process(args);
}
