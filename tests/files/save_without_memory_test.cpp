// A save without the memory for the map's text fails at once and leaves the
// editor's map, the remembered path and the disk as they were.
#include "files/allocation_limit.h"
#include "files/file_utils_fixture.h"

namespace editor {
namespace {

using Kind = engine::SafeSaveResult::Kind;

class SaveWithoutMemory : public test_support::FileUtilsTest {};

TEST_F(SaveWithoutMemory, FailsBeforeAnyDialogAndKeepsThePathAndTheFile) {
    const Map map(512, TileRow(512, 123456));  // a text of about 1.8 MB
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "a path is remembered" : "no path yet");
        if (remembered) FileUtils::json_path = folder / "kept.json";
        dialogs.save_answers = {folder / "chosen.json"};
        SaveOutcome outcome;
        {
            test_support::LargeAllocationsFail no_memory(1 << 20);
            outcome = FileUtils::save_json(dialogs, "grass.png", map);
        }
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(outcome.saved.kind, Kind::CannotOpen);
        EXPECT_EQ(outcome.saved.error, "not enough memory for the map's text");
        EXPECT_EQ(outcome.path, remembered ? folder / "kept.json" : "");
        EXPECT_TRUE(dialogs.calls.empty());
        EXPECT_EQ(FileUtils::json_path.has_value(), remembered);
        EXPECT_TRUE(folder.entries().empty());
    }
    // With the memory back, the same map saves.
    EXPECT_EQ(FileUtils::save_json(dialogs, "grass.png", map).saved.kind, Kind::Saved);
}

}  // namespace
}  // namespace editor
