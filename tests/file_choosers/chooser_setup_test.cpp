// How a dialog call's title, message, folder and filter become the chooser's settings.
#include <gtest/gtest.h>

#include "engine/dialogs/chooser_setup.h"
#include "engine/dialogs/gtk_filters.h"

namespace {

using namespace engine::chooser_setup;
using engine::make_gtk_filter;

// A non-empty title wins; with an empty title the message is used, and two empty strings give an
// empty title.
TEST(ChooserTitle, ShowsTheTitleOrElseTheMessage) {
    EXPECT_EQ(window_title("Select a file please!", "Please select one or more files"), "Select a file please!");
    EXPECT_EQ(window_title("", "Select a destination"), "Select a destination");
    EXPECT_EQ(window_title("", ""), "");
}

// Spaces around each pattern are trimmed and empty pieces from doubled, leading or trailing
// semicolons are dropped, so "" and ";" give no patterns.
TEST(ChooserPatterns, SplitAtSemicolons) {
    struct Case {
        const char* extensions;
        std::vector<std::string> patterns;
    };
    const Case cases[] = {
        {"*.png", {"*.png"}},
        {"*.jpg;*.jpeg", {"*.jpg", "*.jpeg"}},
        {" *.jpg ; *.jpeg ", {"*.jpg", "*.jpeg"}},
        {"*.a;;*.b;", {"*.a", "*.b"}},
        {"", {}},
        {";", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split_patterns(c.extensions), c.patterns) << '"' << c.extensions << '"';
}

// Each letter becomes a bracket set of its lower and upper form; digits, dots and underscores stay
// as they are.
TEST(ChooserPatterns, BecomeBlindToLetterCase) {
    EXPECT_EQ(case_blind_pattern("*.png"), "*.[pP][nN][gG]");
    EXPECT_EQ(case_blind_pattern("*.JPG"), "*.[jJ][pP][gG]");
    EXPECT_EQ(case_blind_pattern("map_2.json"), "[mM][aA][pP]_2.[jJ][sS][oO][nN]");
    EXPECT_EQ(case_blind_pattern("*.[ch]"), "*.[ch]");  // a set already written is left alone
}

TEST(ChooserFolder, RelativeFoldersAreTakenFromTheWorkingFolder) {
    struct Case {
        const char* folder;
        const char* working;
        const char* resolved;
    };
    // ".." and "." are resolved by text after joining to the working folder, an absolute folder
    // ignores it, and an empty folder stays empty.
    const Case cases[] = {
        {"../../../", "/home/ann/maps/build/run", "/home/ann"},
        {"../../../", "/a/b", "/"},  // climbing above the root stays at the root
        {"sub/./dir/", "/w", "/w/sub/dir"},
        {"/abs/olute/../path", "/w", "/abs/path"},
        {"", "/w", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_folder(c.folder, c.working), c.resolved) << c.folder;
}

// Asks whether the filter would list a file judged by its display name alone, the only field
// filled in.
bool filter_lists(GtkFileFilter* filter, const char* name) {
    GtkFileFilterInfo info{};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info);
}

TEST(ChooserFilter, ListsEveryPatternOfTheEntryInAnyCase) {
    GtkFileFilter* filter = make_gtk_filter("JPEG files", "*.jpg;*.jpeg");
    // Turns the floating reference into one the test owns, released by g_object_unref at the end.
    g_object_ref_sink(filter);
    EXPECT_STREQ(gtk_file_filter_get_name(filter), "JPEG files");
    EXPECT_TRUE(filter_lists(filter, "tiles.jpg"));
    EXPECT_TRUE(filter_lists(filter, "tiles.jpeg"));
    EXPECT_TRUE(filter_lists(filter, "TILES.JPG"));
    EXPECT_TRUE(filter_lists(filter, "Tiles.JpEg"));
    EXPECT_FALSE(filter_lists(filter, "tiles.png"));
    // A name that only starts with a matching one is rejected, so each pattern must match the
    // whole name.
    EXPECT_FALSE(filter_lists(filter, "tiles.jpg.txt"));
    g_object_unref(filter);
}

}  // namespace
