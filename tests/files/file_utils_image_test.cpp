// Choosing a tileset picture: only the first chosen path counts, for the name
// and for the picture.
#include <filesystem>
#include <unistd.h>

#include "engine/image/picture_decoder.h"
#include "files/file_utils_fixture.h"
#include "support/child_process.h"

namespace editor {
namespace {

using test_support::write_file;

// The source picture is copied into each test's scratch folder, so the chosen paths never point
// into the source tree.
const std::string kPicture = std::string(TALVEN_SOURCE_DIR) + "/tests/data/pictures/rgba8.png";

class FileUtilsImage : public test_support::FileUtilsTest {
protected:
    // tiles.png decodes, while broken.png has a picture's name but holds only text.
    void SetUp() override {
        FileUtilsTest::SetUp();
        std::filesystem::copy_file(kPicture, folder / "tiles.png");
        write_file(folder / "broken.png", "this is not a picture");
    }
};

TEST_F(FileUtilsImage, TheFilterHasTwoEntriesAndTheMapFilterOne) {
    const engine::FileFilter& pictures = FileUtils::image_filter();
    EXPECT_EQ(pictures.count, 2);
    EXPECT_EQ(pictures.descriptions, (std::vector<std::string>{"PNG files", "JPEG files"}));
    EXPECT_EQ(pictures.extensions, (std::vector<std::string>{"*.png", "*.jpg;*.jpeg"}));
    const engine::FileFilter& maps = FileUtils::json_filter();
    EXPECT_EQ(maps.count, 1);
    EXPECT_EQ(maps.descriptions, (std::vector<std::string>{"JSON files"}));
    EXPECT_EQ(maps.extensions, (std::vector<std::string>{"*.json"}));
}

// Both paths are offered, but only the first is decoded; its pixels must match a direct decode of
// the source file, and the name is only its last path part.
TEST_F(FileUtilsImage, SeveralChosenPicturesUseTheFirst) {
    dialogs.open_answers = {std::vector<std::string>{folder / "tiles.png", folder / "broken.png"}};
    const std::optional<ImageResult> image = FileUtils::load_image(dialogs);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->name, "tiles.png");
    const std::optional<engine::Picture> expected = engine::decode_picture_file(kPicture);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(image->img.width, expected->width);
    EXPECT_EQ(image->img.height, expected->height);
    EXPECT_EQ(image->img.pixels, expected->pixels);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].title, test_support::kOpenTitle);
    EXPECT_EQ(dialogs.calls[0].message, test_support::kOpenMessage);
    // This compares addresses: load_image must pass the very object image_filter() returns,
    // because FakeDialogs stores only the pointer.
    EXPECT_EQ(dialogs.calls[0].filter, &FileUtils::image_filter());
}

TEST_F(FileUtilsImage, NothingWhenCancelledOrTheFirstCannotBeDecoded) {
    FileUtils::json_path = "kept.json";
    // The four answers are a cancel, an empty list, an undecodable first path with a good second
    // one, and a file that does not exist.
    dialogs.open_answers = {std::nullopt, std::vector<std::string>{},
                            std::vector<std::string>{folder / "broken.png", folder / "tiles.png"},
                            std::vector<std::string>{folder / "missing.png"}};
    // Each call uses one queued answer, and i shows which one failed.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(FileUtils::load_image(dialogs).has_value()) << i;
    // Loading a picture never touches the remembered map path, even when it fails.
    EXPECT_EQ(FileUtils::json_path, "kept.json");
}

// A name with backslash separators and no "/" is the whole path. The picture is
// found relative to the working folder, so this runs in a child that changes it.
TEST_F(FileUtilsImage, PathWithoutSlashIsTheWholeName) {
    // On POSIX the backslashes are ordinary characters, so this is one file name inside the folder
    // and not a path.
    const std::string name = R"(C:\tiles\grass.png)";
    std::filesystem::copy_file(kPicture, folder / name);
    // chdir runs in a child, so the test process keeps its working folder; the lambda returns an
    // empty string on success and a reason otherwise.
    const std::string failure = test_support::run_in_child([&]() -> std::string {
        if (::chdir(folder.path().c_str()) != 0) return "chdir failed";
        dialogs.open_answers = {std::vector<std::string>{name}};
        const std::optional<ImageResult> image = FileUtils::load_image(dialogs);
        if (!image) return "picture not loaded";
        // With no "/" in it, the whole string is the name.
        return image->name == name ? "" : "name was " + image->name;
    });
    EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace editor
