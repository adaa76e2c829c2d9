/*
 * Builds the panel, prompt, two sliders and OK button once in the constructor, each owned through
 * a unique_ptr and added to the group by address. The sliders' callbacks copy every reported value
 * into width and height. Update lets the arrow keys step the sliders. Exit then hands those two
 * numbers and the picture to the editor and closes.
 */
#include "editor/dialogs/tile_dimensions_dialog.h"

#include "editor/play_state.h"
#include "engine/game.h"

namespace editor {

const char* const TileDimensionsDialog::kPrompt =
    "Please input the size of the tiles in your tileset, then press \"OK\".\n\nUse Arrow Keys for fine-tuning!";

TileDimensionsDialog::TileDimensionsDialog(std::shared_ptr<const engine::Picture> picture) : bmp(std::move(picture)) {
    bg_color = kBackdrop;
    const engine::Game& g = engine::game();

    panel_ = std::make_unique<engine::Sprite>();
    panel_->make_graphic(kPanelWidth, kPanelHeight, kPanelColor);
    panel_->screen_center();
    add(panel_.get());

    // Centred while still one empty line high, moved up, and only then given its
    // text, so the full prompt grows downward from there.
    prompt_ = std::make_unique<engine::Text>(0, 0, kPromptWidth);
    prompt_->set_format(8, 0xFFB4A895, engine::TextAlign::Center, engine::BorderStyle::OutlineFast, 0xFF000000);
    prompt_->screen_center();
    prompt_->y -= 64;
    prompt_->set_text(kPrompt);
    add(prompt_.get());

    // Both sliders share the screen-centre x, with the height slider 16 pixels lower. A start of
    // 16 gives value 16, since the knob sits 16 pixels right of the track's left end.
    width_slider = std::make_unique<Slide>(g.width * 0.5, g.height * 0.5, "width", kStartSize,
                                           [this](int v) { width = v; });
    height_slider = std::make_unique<Slide>(g.width * 0.5, g.height * 0.5 + 16, "height", kStartSize,
                                            [this](int v) { height = v; });
    add(width_slider.get());
    add(height_slider.get());

    ok_button_ = std::make_unique<engine::Button>(0, 0, "OK", [this] { exit(); });
    ok_button_->screen_center();
    ok_button_->y += 64;
    add(ok_button_.get());
}

TileDimensionsDialog::~TileDimensionsDialog() = default;

void TileDimensionsDialog::update(double elapsed) {
    engine::State::update(elapsed);
    // Independent tests: several arrows can act in one step.
    const engine::Keyboard& keys = engine::game().keys;
    // Up and down act on the height slider; left and right act on the width slider.
    if (keys.just_pressed(engine::key::UP)) height_slider->add_to(1);
    if (keys.just_pressed(engine::key::DOWN)) height_slider->add_to(-1);
    if (keys.just_pressed(engine::key::LEFT)) width_slider->add_to(-1);
    if (keys.just_pressed(engine::key::RIGHT)) width_slider->add_to(1);
}

void TileDimensionsDialog::exit() {
    // PlayState::i is dereferenced unchecked, so the editor must exist whenever OK is pressed.
    PlayState& editor = *PlayState::i;
    editor.tile_size.set(width, height);
    editor.show_tileset(bmp);
    close();
}

}  // namespace editor
