// The load and save commands through the real update step, with scripted file
// choosers: what the editor shows and keeps for each outcome.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/dialogs/tile_dimensions_dialog.h"
#include "editor/files/file_utils.h"
#include "editor/tileset.h"
#include "engine/dialogs/scripted_file_dialogs.h"
#include "support/editor_fixtures.h"
#include "support/headless_editor.h"

namespace {

namespace fs = std::filesystem;
namespace key = engine::key;
using editor::FileUtils;
using editor::Map;

// Each test gets an editor with a scripted chooser and its own temporary folder, which TearDown
// removes.
class Commands : public testing::Test {
protected:
    engine::ScriptedFileDialogs dialogs;
    test_support::HeadlessEditor h{1280, 720, &dialogs};
    // The process id keeps parallel runs apart.
    fs::path dir = fs::temp_directory_path() / ("talven_commands_" + std::to_string(getpid()));

    void SetUp() override {
        fs::create_directories(dir);
        // json_path is static on FileUtils and would otherwise carry the last map's path from one
        // test into the next.
        FileUtils::json_path.reset();
        test_support::show_tileset(h, test_support::solid_tiles());
        h.editor().tileset_file = "tiles.png";
        // Tile 3 at row 0, column 0 is what the save test expects first in the written rows.
        h.editor().tilemap_array[0][0] = 3;
        h.editor().update_tilemap();
        h.step();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write_file(const std::string& name, const std::string& text) {
        // Binary mode writes the bytes exactly, with no line-ending translation.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Holds the modifiers, taps the key in one step, lets go.
    void chord(std::initializer_list<int> modifiers, int letter) {
        for (int m : modifiers) h.press_key(m);
        h.press_key(letter);
        h.step();
        h.release_key(letter);
        for (int m : modifiers) h.release_key(m);
        h.step();
    }
    std::string status() { return h.editor().status_text->text(); }
};

TEST_F(Commands, OpeningAMapReplacesTheRowsAndNamesTheFile) {
    struct Case {
        const char* stored_name;
        const char* suffix;
    };
    // When the stored name equals the current one, the status has no suffix. With "Tiles.png" the
    // status names the stored file, while tileset_file stays "tiles.png" in both cases.
    for (Case c : {Case{"tiles.png", ""}, Case{"Tiles.png", " (ORIGINAL TILES: Tiles.png)"}}) {
        std::string path = write_file("m.json", std::string("{\"data\":[[1,2,3],[4,5,6]],\"tileset\":\"") +
                                                    c.stored_name + "\"}");
        dialogs.choose(path);
        chord({key::CONTROL}, 'O');
        EXPECT_EQ(h.editor().tilemap_array, (Map{{1, 2, 3}, {4, 5, 6}}));
        EXPECT_EQ(h.editor().tilemap_width, 3);
        EXPECT_EQ(h.editor().tilemap_height, 2);
        EXPECT_EQ(status(), "LOADED MAP: " + path + c.suffix);
        EXPECT_EQ(h.editor().tileset_file, "tiles.png");
        // A loaded map's path becomes the destination of later plain saves.
        EXPECT_EQ(FileUtils::json_path, path);
    }
}

TEST_F(Commands, AFileThatYieldsNoMapOrIsCancelledChangesNothingAndSaysNothing) {
    const Map before = h.editor().tilemap_array;
    // None of these has a map's shape: an empty "data", a root list, no "tileset", an element that
    // is not a list, or a null tileset. A bad id counts only when the shape is a map's.
    for (const char* text : {R"({"data":[],"tileset":"a.png"})", "[[1]]", R"({"data":[[1]]})",
                             // Whatever the rows of a file without a map's shape hold.
                             R"({"data":[1,[1.5]],"tileset":"a.png"})", R"({"data":[["x"]]})",
                             R"({"data":[[1.5]],"tileset":null})", R"({"data":[[1],7,[2.5]],"tileset":"a.png"})"}) {
        std::string path = write_file("nomap.json", text);
        dialogs.choose(path);
        chord({key::CONTROL}, 'O');
        EXPECT_EQ(h.editor().tilemap_array, before) << text;
        EXPECT_EQ(status(), "") << text;
        // json_path was reset in SetUp, and a file without a map must not set it.
        EXPECT_FALSE(FileUtils::json_path.has_value()) << text;
    }
    // A cancelled chooser behaves the same way.
    dialogs.cancel();
    chord({key::CONTROL}, 'O');
    EXPECT_EQ(h.editor().tilemap_array, before);
    EXPECT_EQ(status(), "");
}

TEST_F(Commands, AFileThatCannotBeReadLeavesTheEditorAsItWasAndSaysWhy) {
    const Map before = h.editor().tilemap_array;
    auto picture_before = h.editor().tileset->shared_pixels();
    std::string not_json = write_file("cut.json", "{\"data\":[[1,2],[3");
    std::string bad_id = write_file("float.json", "{\"data\":[[1.5]],\"tileset\":\"tiles.png\"}");
    std::string too_big = write_file("big.json", "{\"data\":[[9999999999]],\"tileset\":\"tiles.png\"}");
    // A cut-off text, a non-integer id, an id past 32 bits, a folder and a missing file each leave
    // the editor as it was. Each message starts with the path and an opening parenthesis.
    for (const std::string& path : {not_json, bad_id, too_big, dir.string(), (dir / "missing.json").string()}) {
        dialogs.choose(path);
        chord({key::CONTROL}, 'O');
        EXPECT_EQ(h.editor().tilemap_array, before) << path;
        EXPECT_EQ(h.editor().tileset_file, "tiles.png") << path;
        EXPECT_EQ(h.editor().tileset->shared_pixels(), picture_before) << path;
        EXPECT_EQ(status().rfind("MAP NOT LOADED: " + path + " (", 0), 0u) << status();
    }
}

TEST_F(Commands, SavingWritesTheMapAndAFailedSaveSaysSoAndKeepsThePath) {
    std::string path = (dir / "saved.json").string();
    dialogs.choose(path);
    chord({key::CONTROL}, 'S');
    const std::string text = read_file(path);
    // Row 0 begins with the 3 that SetUp placed at column 0.
    EXPECT_EQ(text.rfind("{\"data\":[[3,0,0", 0), 0u);
    EXPECT_NE(text.find("],\"tileset\":\"tiles.png\"}"), std::string::npos);
    EXPECT_EQ(status(), "");  // a save shows no message

    std::string unreachable = (dir / "no-such-folder" / "x.json").string();
    dialogs.choose(unreachable);
    // With Shift the chooser is asked for a path, even though one is already known.
    chord({key::CONTROL, key::SHIFT}, 'S');
    EXPECT_EQ(status(), "SAVE FAILED: " + unreachable + " (cannot create a file in the folder " +
                            (dir / "no-such-folder").string() + ": No such file or directory)");
    // A failed save keeps the path of the last successful save.
    EXPECT_EQ(FileUtils::json_path, path);
}

// Opening the wrong file by mistake, then saving, must not write over that file.
TEST_F(Commands, APlainSaveAfterOpeningAFileThatIsNoMapGoesWhereItWentBefore) {
    // One case is JSON without a map, the other a text that is not JSON at all.
    for (const char* contents : {"{\"name\":\"my-app\",\"version\":\"1.0.0\"}", "not json at all"}) {
        SCOPED_TRACE(contents);
        FileUtils::json_path.reset();
        const std::string wrong = write_file("package.json", contents);
        dialogs.choose(wrong);
        chord({key::CONTROL}, 'O');
        const std::string asked = (dir / "asked.json").string();
        dialogs.choose(asked);
        chord({key::CONTROL}, 'S');  // no map path yet: the destination is asked for
        EXPECT_TRUE(fs::exists(asked));
        // The wrongly opened file was never written.
        EXPECT_EQ(read_file(wrong), contents);

        // A real map is opened first and the wrong file after it; the wrong file must not take
        // over the map's path.
        const std::string map = write_file("map.json", "{\"data\":[[1]],\"tileset\":\"tiles.png\"}");
        dialogs.choose(map);
        chord({key::CONTROL}, 'O');
        dialogs.choose(wrong);
        chord({key::CONTROL}, 'O');
        chord({key::CONTROL}, 'S');  // the map opened last is the destination
        EXPECT_EQ(read_file(wrong), contents);
        EXPECT_EQ(FileUtils::json_path, map);
    }
}

TEST_F(Commands, ASaveThatWorksTakesDownAnEarlierSaveFailure) {
    const std::string unreachable = (dir / "no-such-folder" / "x.json").string();
    dialogs.choose(unreachable);
    // There is no map path yet, so the plain save asks the chooser and gets the unreachable path.
    chord({key::CONTROL}, 'S');
    ASSERT_EQ(status().rfind("SAVE FAILED: ", 0), 0u);
    dialogs.choose((dir / "good.json").string());
    chord({key::CONTROL, key::SHIFT}, 'S');
    // A successful save clears a save failure from the status.
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(fs::exists(dir / "good.json"));

    // Any other message stays: a save shows none of its own.
    h.editor().set_status("LOADED MAP: elsewhere.json");
    chord({key::CONTROL}, 'S');
    EXPECT_EQ(status(), "LOADED MAP: elsewhere.json");
}

TEST_F(Commands, SaveAndOpenInOneStepOnlySave) {
    std::string save_path = (dir / "both.json").string();
    dialogs.choose(save_path);
    h.press_key(key::CONTROL);
    h.press_key('S');
    h.press_key('O');
    h.step();
    // With both letters down in one step, only one chooser call is made, and it is the save.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, engine::DialogCall::Kind::Save);
    EXPECT_TRUE(fs::exists(save_path));
}

TEST_F(Commands, ChoosingAPictureOpensTheTileSizeDialogAndShowsItsName) {
    // The picture comes from the source tree, and only its file name is kept as tileset_file.
    const std::string picture = std::string(TALVEN_SOURCE_DIR) + "/tests/data/pictures/grey8.png";
    dialogs.choose(picture);
    chord({key::CONTROL}, 'T');
    EXPECT_EQ(h.editor().tileset_file, "grey8.png");
    EXPECT_EQ(status(), "LOADED TILESET: grey8.png");
    // Choosing a picture opens the tile size dialog as the editor's sub-state.
    EXPECT_NE(dynamic_cast<editor::TileDimensionsDialog*>(h.editor().sub_state()), nullptr);
}

TEST_F(Commands, APictureThatCannotBeDecodedChangesNothingLikeACancelledChooser) {
    // The file holds text that no picture decoder accepts, under a .png name.
    dialogs.choose(write_file("not-a-picture.png", "hello"));
    chord({key::CONTROL}, 'T');
    dialogs.cancel();
    chord({key::CONTROL}, 'T');
    EXPECT_EQ(h.editor().tileset_file, "tiles.png");
    // Neither the undecodable file nor the cancelled chooser opens the dialog.
    EXPECT_EQ(h.editor().sub_state(), nullptr);
    EXPECT_EQ(status(), "");
}

}  // namespace
