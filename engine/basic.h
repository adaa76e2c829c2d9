#pragma once
// The root of everything the game updates and draws.
#include <vector>

#include "engine/render_context.h"

namespace engine {

class Camera;

class Basic {
public:
    virtual ~Basic() = default;

    bool active = true;   // updated when true
    bool visible = true;  // drawn when true
    bool exists = true;   // neither updated nor drawn when false

    // The cameras this object draws in; empty means every camera of the game.
    std::vector<Camera*> cameras;

    virtual void update(double /*elapsed*/) {}
    virtual void draw(const RenderContext& /*ctx*/) {}

    bool draws_in(const Camera* camera) const;
};

}  // namespace engine
