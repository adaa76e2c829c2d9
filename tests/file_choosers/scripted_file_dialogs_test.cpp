// The scripted dialogs answer from their queue in order and record every call.
#include "engine/dialogs/scripted_file_dialogs.h"

#include <gtest/gtest.h>

namespace {

using engine::DialogCall;
using engine::FileFilter;
using engine::ScriptedFileDialogs;
using Paths = std::vector<std::string>;

// Two filter entries, the second holding two patterns joined by a semicolon, so the count follows
// the entries and not the patterns.
const FileFilter kPictures{2, {"PNG files", "JPEG files"}, {"*.png", "*.jpg;*.jpeg"}};

// One queue serves open and save alike: the four answers below are taken by open, save, open, open
// in exactly that order.
TEST(ScriptedFileDialogs, AnswersInQueueOrderAcrossBothKinds) {
    ScriptedFileDialogs dialogs;
    dialogs.choose(Paths{"/a.png", "/b.png"});
    dialogs.choose("/map.json");
    dialogs.cancel();
    dialogs.choose(Paths{});
    EXPECT_EQ(dialogs.open_file("t", "m", &kPictures), Paths({"/a.png", "/b.png"}));
    EXPECT_EQ(dialogs.save_file("", "Select a destination", "../../../", nullptr), "/map.json");
    // The cancel() queued third reaches the second open dialog as "cancelled".
    EXPECT_EQ(dialogs.open_file("t", "m", nullptr), std::nullopt);
    EXPECT_EQ(dialogs.open_file("t", "m", nullptr), Paths{});  // an empty list is passed on as it is
    // All four queued answers were used up, so none is left over.
    EXPECT_EQ(dialogs.unused_answers(), 0u);
}

// Unlike open, save turns a chosen list into its first path and turns an empty list into
// "cancelled", just as cancel() does.
TEST(ScriptedFileDialogs, SaveTakesTheFirstPathAndCancelsOnNothing) {
    ScriptedFileDialogs dialogs;
    dialogs.choose(Paths{"/first.json", "/second.json"});
    dialogs.choose(Paths{});
    dialogs.cancel();
    EXPECT_EQ(dialogs.save_file("", "m", "", nullptr), "/first.json");
    EXPECT_EQ(dialogs.save_file("", "m", "", nullptr), std::nullopt);
    EXPECT_EQ(dialogs.save_file("", "m", "", nullptr), std::nullopt);
}

// Calls are recorded even when nothing is queued and the dialog answers "cancelled".
TEST(ScriptedFileDialogs, AnEmptyQueueCancelsEveryDialog) {
    ScriptedFileDialogs dialogs;
    EXPECT_EQ(dialogs.open_file("t", "m", nullptr), std::nullopt);
    EXPECT_EQ(dialogs.save_file("t", "m", "/", nullptr), std::nullopt);
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

TEST(ScriptedFileDialogs, RecordWhatEachDialogWasAskedToShow) {
    ScriptedFileDialogs dialogs;
    dialogs.choose("/x.png");
    dialogs.open_file("Select a file please!", "Please select", &kPictures);
    dialogs.save_file("", "Select a destination", "../../../", nullptr);

    ASSERT_EQ(dialogs.calls().size(), 2u);
    const DialogCall& open = dialogs.calls()[0];
    EXPECT_EQ(open.kind, DialogCall::Kind::Open);
    EXPECT_EQ(open.title, "Select a file please!");
    EXPECT_EQ(open.message, "Please select");
    // An open dialog takes no starting folder, so its record keeps an empty one.
    EXPECT_EQ(open.initial_folder, "");
    EXPECT_EQ(open.filter, kPictures);

    const DialogCall& save = dialogs.calls()[1];
    EXPECT_EQ(save.kind, DialogCall::Kind::Save);
    EXPECT_EQ(save.title, "");
    EXPECT_EQ(save.message, "Select a destination");
    EXPECT_EQ(save.initial_folder, "../../../");
    EXPECT_EQ(save.filter, std::nullopt);
}

// The record holds its own copy of the filter, so changing the caller's filter later leaves it as
// it was; FakeDialogs, by contrast, keeps only the pointer.
TEST(ScriptedFileDialogs, KeepACopyOfTheFilterAsItWasPassed) {
    ScriptedFileDialogs dialogs;
    FileFilter filter = kPictures;
    dialogs.open_file("t", "m", &filter);
    filter.descriptions[0] = "changed afterwards";
    EXPECT_EQ(dialogs.calls()[0].filter, kPictures);
}

}  // namespace
