#include "editor/files/file_utils.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "editor/files/format/map_json_reader.h"
#include "editor/files/format/map_json_writer.h"
#include "engine/image/picture_decoder.h"

namespace editor {

std::optional<std::string> FileUtils::json_path;

namespace {

constexpr const char* kOpenTitle = "Select a file please!";
constexpr const char* kOpenMessage = "Please select one or more files, so we can see if this method works";
constexpr const char* kSaveTitle = "";
constexpr const char* kSaveMessage = "Select a destination";
constexpr const char* kSaveFolder = "../../../";
constexpr off_t kLargestMapFile = off_t{1} << 30;

std::optional<std::string> first_chosen(const std::optional<std::vector<std::string>>& chosen) {
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen->front();
}

// The last "/"-separated piece of the path; a path without "/" is the name as a whole.
std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string system_reason(int error_number) {
    return std::error_code(error_number, std::generic_category()).message();
}

// Why a file that opened cannot be read as a map file, or nothing when it can.
std::optional<std::string> unreadable_kind(int fd, off_t& size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return system_reason(errno);
    if (S_ISDIR(info.st_mode)) return system_reason(EISDIR);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_size > kLargestMapFile) return "larger than 1 GiB";
    size = info.st_size;
    return std::nullopt;
}

// Reads a whole regular file as bytes. It is opened without blocking, so choosing
// a pipe or a device cannot hang the editor.
bool read_whole_file(const std::string& path, std::string& text, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot read: " + system_reason(errno);
        return false;
    }
    off_t size = 0;
    if (const std::optional<std::string> problem = unreadable_kind(fd, size)) {
        why = "cannot read: " + *problem;
        ::close(fd);
        return false;
    }
    text.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) why = "cannot read: " + system_reason(errno);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    text.resize(done);  // a file that shrank meanwhile is read as it now stands
    return why.empty();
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
    return ImageResult{std::move(*picture), name_of(*path)};
}

MapLoad FileUtils::load_json(engine::FileDialogs& dialogs) {
    MapLoad load;
    const std::optional<std::string> path = first_chosen(dialogs.open_file(kOpenTitle, kOpenMessage, &json_filter()));
    if (!path) return load;
    json_path = *path;
    load.path = *path;

    std::string text;
    if (!read_whole_file(*path, text, load.error)) {
        load.kind = MapLoad::Kind::Failed;
        return load;
    }
    MapReadResult read = read_map_json(text);
    switch (read.kind) {
        case MapReadResult::Kind::Map:
            load.kind = MapLoad::Kind::Loaded;
            load.data = std::move(read.rows);
            load.tileset = std::move(read.tileset);
            break;
        case MapReadResult::Kind::NoMap: load.kind = MapLoad::Kind::NoMap; break;
        case MapReadResult::Kind::Failed:
            load.kind = MapLoad::Kind::Failed;
            load.error = std::move(read.error);
            break;
    }
    return load;
}

SaveOutcome FileUtils::save_json(engine::FileDialogs& dialogs, const std::string& tileset, const Map& map,
                                 bool save_as, const FileWriteCalls& calls) {
    const std::string text = map_to_json(map, tileset);
    std::optional<std::string> destination = json_path;
    if (!destination || save_as) destination = dialogs.save_file(kSaveTitle, kSaveMessage, kSaveFolder, nullptr);
    if (!destination) return {};

    const SafeSaveResult saved = save_file_safely(*destination, text, calls);
    SaveOutcome outcome{SaveOutcome::Kind::Failed, *destination, saved.error};
    switch (saved.kind) {
        case SafeSaveResult::Kind::Saved:
            outcome.kind = SaveOutcome::Kind::Saved;
            json_path = *destination;
            break;
        case SafeSaveResult::Kind::CannotOpen: break;
        case SafeSaveResult::Kind::WriteFailed:
            print_save_trace(saved.error);
            json_path = *destination;
            break;
    }
    return outcome;
}

}  // namespace editor
