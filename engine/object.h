#pragma once
// A positioned object with a hitbox.
#include "engine/basic.h"
#include "engine/point.h"

namespace engine {

class Object : public Basic {
public:
    double x = 0, y = 0;
    double width = 0, height = 0;
    Point offset;                // drawn with the top-left corner at the position minus the offset
    Point scroll_factor{1, 1};   // how far it moves with a camera's scroll

    void set_position(double nx, double ny) { x = nx, y = ny; }

    // True when the world point lies in the hitbox: x <= p.x < x + width, likewise y.
    virtual bool overlaps_point(const Point& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

}  // namespace engine
