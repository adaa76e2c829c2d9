#pragma once
// The compiled-in application configuration.
#include "engine/config.h"

namespace shell {

engine::ConfigRecord make_app_config();

}  // namespace shell
