#include "editor/files/file_utils.h"

#include <cstdio>
#include <new>

#include "editor/files/format/map_json_writer.h"
#include "engine/files/available_memory.h"
#include "engine/files/file_bytes.h"
#include "engine/files/path_pieces.h"
#include "engine/image/picture_decoder.h"

namespace editor {

std::optional<std::string> FileUtils::json_path;

namespace {

constexpr const char* kOpenTitle = "Select a file please!";
constexpr const char* kOpenMessage = "Please select one or more files, so we can see if this method works";
constexpr const char* kSaveTitle = "";
constexpr const char* kSaveMessage = "Select a destination";
constexpr const char* kSaveFolder = "../../../";
constexpr unsigned long long kLargestMapFile = 1ull << 30;

std::optional<std::string> first_chosen(const std::optional<std::vector<std::string>>& chosen) {
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen->front();
}

// The file's text may take half of the memory that the machine can still give, and
// so may the rows of the map when its reading begins (the text and the map being
// replaced are in memory by then). The other half stays for what the map costs
// afterwards: saving it builds its text (2 to 12 bytes per id), a fill marks its
// cells, and other programs need memory too. So a map opens wherever it can be
// worked on: a 16384 x 16384 map of small ids (1 GiB of ids, 0.5 GiB of text) opens
// while a little over 2 GiB are available once its text is read, and a file that
// would take more than the machine has is refused instead of getting the editor
// killed. Unknown memory sets no limit.
uint64_t map_memory_limit() {
    const uint64_t available = engine::available_memory();
    return available == 0 ? UINT64_MAX : available / 2;
}

void print_save_trace(const std::string& reason) {
    std::printf("FileUtils:55: saveText,%s,true\n", reason.c_str());
    std::fflush(stdout);
}

}  // namespace

const engine::FileFilter& FileUtils::image_filter() {
    static const engine::FileFilter filter{2, {"PNG files", "JPEG files"}, {"*.png", "*.jpg;*.jpeg"}};
    return filter;
}

const engine::FileFilter& FileUtils::json_filter() {
    static const engine::FileFilter filter{1, {"JSON files"}, {"*.json"}};
    return filter;
}

std::optional<ImageResult> FileUtils::load_image(engine::FileDialogs& dialogs) {
    const std::optional<std::string> path = first_chosen(dialogs.open_file(kOpenTitle, kOpenMessage, &image_filter()));
    if (!path) return std::nullopt;
    std::optional<engine::Picture> picture = engine::decode_picture_file(*path);
    if (!picture) return std::nullopt;
    return ImageResult{std::move(*picture), engine::name_of(*path)};
}

MapLoad FileUtils::load_json(engine::FileDialogs& dialogs) {
    MapLoad load;
    const std::optional<std::string> path = first_chosen(dialogs.open_file(kOpenTitle, kOpenMessage, &json_filter()));
    if (!path) return load;
    load.cancelled = false;
    load.path = *path;

    std::string why;
    const std::optional<std::string> text = engine::read_file_bytes(*path, kLargestMapFile, why, map_memory_limit());
    if (!text) {
        load.read.kind = MapReadResult::Kind::Failed;
        load.read.error = why;
        return load;
    }
    try {
        load.read = read_map_json(*text, map_memory_limit());
    } catch (const std::bad_alloc&) {
        // Where memory runs out before the limit says (a limit on the process's
        // address space, strict overcommit), the map is refused all the same.
        load.read = MapReadResult{};
        load.read.kind = MapReadResult::Kind::Failed;
        load.read.error = "not enough memory for the map";
    }
    // Only a file that held a map becomes the plain save's destination: a file
    // chosen by mistake (any other JSON, or no JSON) is never written over unasked.
    if (load.read.kind == MapReadResult::Kind::Map) json_path = *path;
    return load;
}

SaveOutcome FileUtils::save_json(engine::FileDialogs& dialogs, const std::string& tileset, const Map& map,
                                 bool save_as, const engine::FileWriteCalls& calls) {
    std::string text;
    try {
        text = map_to_json(map, tileset);
    } catch (const std::bad_alloc&) {
        // Nothing is written and nothing asked; the editor and its map go on.
        return {false, json_path.value_or(""),
                {engine::SafeSaveResult::Kind::CannotOpen, "not enough memory for the map's text"}};
    }
    std::optional<std::string> destination = json_path;
    if (!destination || save_as) destination = dialogs.save_file(kSaveTitle, kSaveMessage, kSaveFolder, nullptr);
    if (!destination) return {};

    SaveOutcome outcome{false, *destination, engine::save_file_safely(*destination, text, calls)};
    if (outcome.saved.kind == engine::SafeSaveResult::Kind::WriteFailed) print_save_trace(outcome.saved.error);
    if (outcome.saved.kind != engine::SafeSaveResult::Kind::CannotOpen) json_path = *destination;
    return outcome;
}

}  // namespace editor
