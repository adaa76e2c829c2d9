#pragma once
// The one function that the file chooser module exports, as the engine finds it there.
#include "engine/dialogs/file_dialogs.h"

namespace engine {

// Makes the module's dialogs; the caller owns the result and deletes it before the module goes.
using MakeModuleFileDialogs = FileDialogs*();
inline constexpr const char* kMakeModuleFileDialogs = "talven_make_file_dialogs";

}  // namespace engine
