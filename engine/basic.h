#pragma once
// The root of everything the game updates and draws.
#include <vector>

#include "engine/render_context.h"

namespace engine {

class Camera;
class LookRecord;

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
    // Adds to `look` every value that what `draw` draws depends on, so that two
    // records alike mean pictures alike. False when the object cannot tell: a frame
    // that draws it is then never kept. A class that draws overrides both.
    virtual bool record_look(LookRecord& /*look*/) const { return false; }

    bool draws_in(const Camera* camera) const;
};

}  // namespace engine
