// Every file of the folders of bad maps and bad pictures, chosen in the editor:
// the editor keeps running and keeps its map, its tileset and its tileset name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/files/file_utils.h"
#include "editor/tileset.h"
#include "engine/dialogs/scripted_file_dialogs.h"
#include "support/editor_fixtures.h"
#include "support/headless_editor.h"

namespace {

namespace fs = std::filesystem;
namespace key = engine::key;

// Paths lie under the source tree, so `folder` starts with a slash. Sorting fixes the order, which
// directory_iterator leaves unspecified.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(std::string(TALVEN_SOURCE_DIR) + folder))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

class BadFiles : public testing::Test {
protected:
    engine::ScriptedFileDialogs dialogs;
    test_support::HeadlessEditor h{1280, 720, &dialogs};

    // Sets a known state to compare against: a tileset named "tiles.png" and one tile set to 5 at
    // row 2, column 3.
    void SetUp() override {
        test_support::show_tileset(h, test_support::solid_tiles());
        h.editor().tileset_file = "tiles.png";
        h.editor().tilemap_array[2][3] = 5;
        h.editor().update_tilemap();
        h.step();
    }
    // The first step sees Ctrl and the letter held down and the second sees them released, so each
    // call is exactly one command.
    void choose_with(int letter, const std::string& path) {
        dialogs.choose(path);
        h.press_key(key::CONTROL);
        h.press_key(letter);
        h.step();
        h.release_key(letter);
        h.release_key(key::CONTROL);
        h.step();
    }
    // The picture is compared as a shared pointer, so it must be the same pixel object, not an
    // equal copy. No sub-state means no dialog was left open.
    void expect_unchanged(const editor::Map& map, const std::shared_ptr<const engine::Picture>& picture,
                          const std::string& path) {
        EXPECT_EQ(h.editor().tilemap_array, map) << path;
        EXPECT_EQ(h.editor().tileset_file, "tiles.png") << path;
        EXPECT_EQ(h.editor().tileset->shared_pixels(), picture) << path;
        EXPECT_EQ(h.editor().sub_state(), nullptr) << path;
    }
};

TEST_F(BadFiles, NoBadMapChangesTheEditor) {
    const editor::Map map = h.editor().tilemap_array;
    const auto picture = h.editor().tileset->shared_pixels();
    std::vector<std::string> paths = files_in("/tests/data/maps/bad");
    // Requiring at least 15 files keeps an empty or missing folder from passing unnoticed.
    ASSERT_GE(paths.size(), 15u);
    // Nesting far deeper than any stack could recurse.
    const fs::path deep = fs::temp_directory_path() / ("talven_deep_" + std::to_string(getpid()) + ".json");
    // Opens and closes 100,000 brackets, giving valid JSON nested 100,000 deep.
    std::ofstream(deep) << "{\"data\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    paths.push_back(deep.string());
    for (const std::string& path : paths) {
        choose_with('O', path);
        expect_unchanged(map, picture, path);
    }
    // EXPECT failures do not stop the loop, so the file is removed even when a check fails.
    fs::remove(deep);
}

// Row 0 of a million ids over a million empty rows: a 5 MB file whose map, every
// row as long as row 0, needs 4 TB. Refused with its need on any machine.
TEST_F(BadFiles, AMapTooLargeForTheMachineIsRefusedWithWhatItNeeds) {
    const editor::Map map = h.editor().tilemap_array;
    const auto picture = h.editor().tileset->shared_pixels();
    // Row 0 holds 1,000,000 zeros, 999,999 empty rows follow, and a tileset is given, so the file
    // has a map's shape.
    const fs::path path = fs::temp_directory_path() / ("talven_too_large_" + std::to_string(getpid()) + ".json");
    {
        std::ofstream file(path);
        std::string row_0 = "[0";
        for (size_t column = 1; column < 1'000'000; ++column) row_0 += ",0";
        file << "{\"data\":[" << row_0 << "]";
        for (size_t row = 1; row < 1'000'000; ++row) file << ",[]";
        file << "],\"tileset\":\"tiles.png\"}";
    }
    choose_with('O', path.string());
    expect_unchanged(map, picture, path.string());
    const std::string expected = "MAP NOT LOADED: " + path.string() + " (too large: the map needs about ";
    // rfind at position 0 checks that the status starts with the expected text.
    EXPECT_EQ(h.editor().status_text->text().rfind(expected, 0), 0u) << h.editor().status_text->text();
    fs::remove(path);
}

TEST_F(BadFiles, NoBadPictureChangesTheEditor) {
    const editor::Map map = h.editor().tilemap_array;
    const auto picture = h.editor().tileset->shared_pixels();
    std::vector<std::string> paths = files_in("/tests/data/pictures/bad");
    ASSERT_GE(paths.size(), 15u);
    for (const std::string& path : paths) {
        choose_with('T', path);
        expect_unchanged(map, picture, path);
        // A bad picture leaves the status empty, as a cancelled chooser would.
        EXPECT_EQ(h.editor().status_text->text(), "") << path;
    }
}

}  // namespace
