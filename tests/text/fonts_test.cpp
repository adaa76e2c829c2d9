// The two built-in fonts: the default text font first, then "Monsterrat", both shipped beside the
// executable; every text uses the default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/text.h"
#include "shell/manifest_resources.h"

namespace {

std::vector<std::string> registered_names() {
    std::vector<std::string> names;
    for (const engine::RegisteredFont& f : engine::registered_fonts()) names.push_back(f.name);
    return names;
}

TEST(BuiltInFonts, AreRegisteredDefaultFirstUnderTheAssetRoot) {
    shell::ManifestResources::init(nullptr, "/opt/talven/TALVEN", "/home");
    ASSERT_EQ(registered_names(), (std::vector<std::string>{engine::kDefaultFontName, "Monsterrat"}));
    EXPECT_EQ(engine::registered_fonts()[0].path, "/opt/talven/assets/fonts/default.pcf");
    EXPECT_EQ(engine::registered_fonts()[1].path, "/opt/talven/assets/fonts/monsterrat.pcf");
    EXPECT_EQ(engine::default_font_path(), "/opt/talven/assets/fonts/default.pcf");

    // Registering again, under another root, replaces both and keeps their order.
    shell::ManifestResources::init(nullptr, "/srv/editor/TALVEN", "/home");
    ASSERT_EQ(registered_names(), (std::vector<std::string>{engine::kDefaultFontName, "Monsterrat"}));
    EXPECT_EQ(engine::registered_fonts()[1].path, "/srv/editor/assets/fonts/monsterrat.pcf");
}

TEST(BuiltInFonts, OpenFromBesideTheExecutableAndTextsUseTheDefault) {
    shell::ManifestResources::init(nullptr, std::string(TALVEN_BINARY_DIR) + "/TALVEN", "/");
    TTF_Font* text_font = engine::default_font(8);
    TTF_Font* second = engine::registered_font("Monsterrat", 16);
    ASSERT_NE(text_font, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::registered_font(engine::kDefaultFontName, 8), text_font);
    EXPECT_EQ(engine::registered_font("Nokia", 8), nullptr);
    EXPECT_EQ(TTF_FontLineSkip(text_font), 8);
    EXPECT_EQ(TTF_FontLineSkip(second), 16);

    // Two glyphs 5 pixels wide and one line 8 high, with the 2-pixel gutter around: the default font.
    engine::Text text(0, 0, 0, "AB");
    EXPECT_EQ(text.frame_width(), 2 * 5 + 2 * engine::Text::kGutter);
    EXPECT_EQ(text.frame_height(), 8 + 2 * engine::Text::kGutter);
}

TEST(BuiltInFonts, RegisteringTheDefaultAgainKeepsItFirst) {
    engine::register_font("Monsterrat", "/a/second.pcf");
    engine::register_default_font("/a/first.pcf");
    engine::register_font("Third", "/a/third.pcf");
    engine::register_default_font("/b/first.pcf");
    ASSERT_EQ(engine::registered_fonts().front().name, engine::kDefaultFontName);
    EXPECT_EQ(engine::default_font_path(), "/b/first.pcf");
    EXPECT_EQ(engine::registered_fonts().size(), 3u);
}

}  // namespace
