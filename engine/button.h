#pragma once
// A labelled push button: a click is a press of the left button over it followed
// by the release over it. It answers in every camera it is drawn in.
#include <functional>
#include <string>

#include "engine/sprite.h"
#include "engine/text.h"

namespace engine {

class Button : public Sprite {
public:
    static constexpr int kWidth = 80, kHeight = 20;

    Button(double x, double y, const std::string& label, std::function<void()> on_click);

    void update(double elapsed) override;
    void draw(const RenderContext& ctx) override;
    bool record_look(LookRecord& look) const override;

    Text& label() { return label_; }

private:
    enum class Look { Normal, Highlight, Pressed };
    bool pointer_over() const;
    void set_look(Look look);

    Text label_;
    std::function<void()> on_click_;
    bool held_ = false;
    Look look_ = Look::Normal;
};

}  // namespace engine
