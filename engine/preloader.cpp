/*
 * Loads each named library, then runs and empties the completion list.
 */
#include "engine/preloader.h"

namespace engine {

void Preloader::load() {
    for (const std::string& name : names_) assets().load_library(name);
    // The list is moved out first, so a completion added by a callback waits for the next load.
    auto complete = std::move(complete_);
    complete_.clear();
    for (auto& f : complete) f();
}

}  // namespace engine
