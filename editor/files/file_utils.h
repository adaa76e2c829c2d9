#pragma once
// The editor's file layer: the remembered map path, the picture and map dialogs,
// and the map file.
#include <optional>
#include <string>

#include "editor/files/format/map_json_reader.h"
#include "editor/tools/tile_rows.h"
#include "engine/dialogs/file_dialogs.h"
#include "engine/files/safe_file_writer.h"
#include "engine/image/picture.h"

namespace editor {

struct ImageResult {
    engine::Picture img;
    std::string name;  // last "/"-separated piece of the chosen path
};

// A map-open: the chosen file and what reading it gave.
struct MapLoad {
    bool cancelled = true;  // no file chosen: nothing happens, nothing is shown
    std::string path;       // the chosen path
    MapReadResult read;     // Map; NoMap (nothing happens, nothing is shown); or Failed, also for a
                            // file that cannot be read (missing, a folder, not a regular file, no
                            // permission, over 1 GiB, changed while being read), and for a text or
                            // rows that need more than half of the memory available or more than
                            // can be had
};

// A save: the destination and what writing it gave.
struct SaveOutcome {
    bool cancelled = true;  // no destination chosen: nothing written
    std::string path;       // the destination
    engine::SafeSaveResult saved;
};

class FileUtils {
public:
    // The map file that the next plain save writes to. Set when a file chosen in the
    // map-open dialog holds a map, and after every save that opened its destination;
    // never cleared; survives a reset of the editor.
    static std::optional<std::string> json_path;

    static const engine::FileFilter& image_filter();  // 2 entries: PNG files, JPEG files
    static const engine::FileFilter& json_filter();   // 1 entry: JSON files

    // The first chosen picture, decoded; nothing when the dialog is cancelled or the
    // picture cannot be decoded.
    static std::optional<ImageResult> load_image(engine::FileDialogs& dialogs);

    // Sets json_path to the first chosen path when the file holds a map; a file that
    // holds none, or cannot be read, leaves it as it was. No file makes it fail other
    // than through the result.
    static MapLoad load_json(engine::FileDialogs& dialogs);

    // The text is made before any dialog; without the memory for it the save fails at
    // once (no dialog, nothing written, json_path as it was), with json_path or an
    // empty text as its path. The destination dialog shows when json_path
    // is absent or save_as is set. The file is written as save_file_safely writes it.
    // A destination that cannot be opened leaves json_path as it was; a failed write
    // or flush prints the trace line "FileUtils:55: saveText,<reason>,true" and still
    // sets json_path to the destination.
    // `calls` lets tests make the write or the flush fail.
    static SaveOutcome save_json(engine::FileDialogs& dialogs, const std::string& tileset, const Map& map,
                                 bool save_as = false,
                                 const engine::FileWriteCalls& calls = engine::system_file_calls());
};

}  // namespace editor
