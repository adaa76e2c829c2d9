/*
 * Builds the compiled-in configuration record: the application's fields plus a "windows" list
 * holding exactly one window record, which is 1280 by 720, resizable and not fullscreen.
 */
#include "shell/app_config.h"

namespace shell {

using engine::ConfigRecord;
using engine::ConfigValue;

// x and y hold default-constructed values rather than numbers, and "parameters" holds an empty
// nested record.
static ConfigRecord make_window_record() {
    return ConfigRecord{
        {"allowHighDPI", false}, {"alwaysOnTop", false},
        {"antialiasing", int32_t{0}}, {"background", int32_t{1}},
        {"borderless", false}, {"colorDepth", int32_t{32}},
        {"depthBuffer", true}, {"display", int32_t{0}},
        {"fullscreen", false}, {"hardware", true},
        {"height", int32_t{720}}, {"hidden", false},
        {"maximized", false}, {"minimized", false},
        {"parameters", ConfigRecord{}}, {"resizable", true},
        {"stencilBuffer", true}, {"title", "TALVEN MAP EDITOR"},
        {"vsync", false}, {"width", int32_t{1280}},
        {"x", ConfigValue()}, {"y", ConfigValue()},
    };
}

// The window record is built fresh on each call and wrapped as a ConfigValue in the list.
ConfigRecord make_app_config() {
    return ConfigRecord{
        {"build", "20"},
        {"company", "Selvarin"},
        {"file", "TALVEN"},
        {"fps", int32_t{60}},
        {"name", "TALVEN MAP EDITOR"},
        {"orientation", "landscape"},
        {"packageName", "com.selvarin.talven"},
        {"version", "0.2.1"},
        {"windows", engine::ConfigList{ConfigValue(make_window_record())}},
    };
}

}  // namespace shell
