#pragma once
// The modal prompt for the size of one tile of a freshly loaded tileset picture:
// a panel with a prompt, a width and a height slider (both from 16) and an OK
// button. The arrow keys move the sliders one step per fresh press. OK stores the
// size in the editor's tile size, shows the picture as the editor's tileset and
// closes the dialog; it is the only way out.
//
// Opened as a sub-state of the editor. Nothing in it is given a camera, so it
// draws in every camera of the game, each view darkened by the backdrop first.
#include <memory>

#include "editor/dialogs/slide.h"
#include "engine/button.h"
#include "engine/image/picture.h"
#include "engine/sprite.h"
#include "engine/state.h"
#include "engine/text.h"

namespace editor {

class TileDimensionsDialog : public engine::State {
public:
    static constexpr uint32_t kBackdrop = 0x80000000;
    static constexpr int kPanelWidth = 288, kPanelHeight = 180;
    static constexpr uint32_t kPanelColor = 0xFF363543;
    static constexpr double kPromptWidth = 200;
    static constexpr int kStartSize = 16;
    static const char* const kPrompt;

    explicit TileDimensionsDialog(std::shared_ptr<const engine::Picture> bmp);
    ~TileDimensionsDialog() override;

    // The group's update (sliders and button), then one slider step per fresh arrow key.
    void update(double elapsed) override;
    // The OK action: sets the editor's tile size, shows the picture, asks to close.
    void exit();

    std::shared_ptr<const engine::Picture> bmp;
    int width = kStartSize;
    int height = kStartSize;
    std::unique_ptr<Slide> width_slider;
    std::unique_ptr<Slide> height_slider;

private:
    std::unique_ptr<engine::Sprite> panel_;
    std::unique_ptr<engine::Text> prompt_;
    std::unique_ptr<engine::Button> ok_button_;
};

}  // namespace editor
