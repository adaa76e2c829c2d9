// Process entry of the editor.
#include <string>
#include <vector>

#include "shell/application_main.h"

// Ask hybrid-graphics drivers for the discrete GPU.
extern "C" {
__attribute__((visibility("default"), used)) int NvOptimusEnablement = 1;
__attribute__((visibility("default"), used)) int AmdPowerXpressRequestHighPerformance = 1;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return shell::run_process(args);
}
