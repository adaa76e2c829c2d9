#pragma once
// The editor's file layer: the remembered map path, the picture and map dialogs,
// and the map file.
#include <optional>
#include <string>

#include "editor/tools/tile_rows.h"
#include "engine/dialogs/file_dialogs.h"
#include "engine/image/picture.h"

namespace editor {

struct ImageResult {
    engine::Picture img;
    std::string name;  // last "/"-separated piece of the chosen path
};

struct MapLoad {
    enum class Kind {
        Cancelled,  // no file chosen: nothing happens, nothing is shown
        NoMap,      // valid JSON without the map shape: nothing happens, nothing is shown
        Failed,     // cannot be opened or read, not JSON, or a row value that is no 32-bit integer
        Loaded,
    };
    Kind kind = Kind::Cancelled;
    std::string path;     // the chosen path (set for every kind but Cancelled)
    TileRows data;        // Loaded: the file's rows as read, one or more, any length
    std::string tileset;  // Loaded: the stored name (a string unchanged; another value as its JSON text)
    std::string error;    // Failed: why, for the status line
};

struct SaveOutcome {
    enum class Kind { Cancelled, Saved, Failed };
    Kind kind = Kind::Cancelled;
    std::string path;
    std::string error;  // Failed: why, for the status line
};

class FileUtils {
public:
    // The map file that the next plain save writes to. Set when a file is chosen in
    // the map-open dialog (before it is read) and after every save that opened its
    // destination; never cleared; survives a reset of the editor.
    static std::optional<std::string> json_path;

    static const engine::FileFilter& image_filter();  // 2 entries: PNG files, JPEG files
    static const engine::FileFilter& json_filter();   // 1 entry: JSON files

    static std::optional<ImageResult> load_image(engine::FileDialogs& dialogs);
    static MapLoad load_json(engine::FileDialogs& dialogs);
    static SaveOutcome save_json(engine::FileDialogs& dialogs, const std::string& tileset, const Map& map,
                                 bool save_as = false);
};

}  // namespace editor
