/*
 * A two-dimensional point of doubles, set or moved in place.
 */
#pragma once

namespace engine {

struct Point {
    double x = 0;
    double y = 0;

    void set(double nx, double ny) { x = nx, y = ny; }
    Point& add_point(const Point& p) {
        x += p.x, y += p.y;
        return *this;
    }
};

}  // namespace engine
