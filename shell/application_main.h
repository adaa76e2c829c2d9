#pragma once
// Start-up: configuration, application and window, assets, preloading, the
// display root and the event loop.
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/config.h"
#include "shell/document_class.h"

namespace shell {

class ApplicationMain {
public:
    // Builds the configuration, applies the command line and runs the application;
    // returns the event loop's exit code.
    static int main(const std::vector<std::string>& args);
    static int create(engine::ConfigRecord& config);
    static std::unique_ptr<DocumentClass> start(engine::Application& stage);
};

// The process entry's work: runs `main` and turns an escaping exception into the
// "Error" message box and the exit code -1.
int run_process(const std::vector<std::string>& args);

}  // namespace shell
