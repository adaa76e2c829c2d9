#pragma once
// A view: a rectangle of the logical game area that shows the world through its
// scroll and zoom. A view zooms about its centre.
#include <cstdint>

#include "engine/point.h"
#include "engine/view_picture.h"

namespace engine {

class Camera {
public:
    Camera(int x, int y, int width, int height, double zoom = 1.0)
        : x(x), y(y), width(width), height(height), zoom(zoom), initial_zoom(zoom) {}

    int x, y, width, height;
    double zoom;
    double initial_zoom;
    Point scroll;
    uint32_t bg_color = 0xFF000000;  // ARGB; alpha 0 leaves the view transparent
    // With an opaque background and only tile layers of the state drawn in it, the
    // view may keep what it shows as one picture between frames (same pixels).
    bool keeps_picture = true;
    ViewPicture picture;

    // Where the view's world origin lies inside it, so that zooming keeps the centre.
    double view_offset_x() const { return width * (zoom - initial_zoom) / (2 * zoom); }
    double view_offset_y() const { return height * (zoom - initial_zoom) / (2 * zoom); }
    bool has_opaque_background() const { return (bg_color >> 24) == 0xFF; }

    // Whether a point of the game area lies on this view.
    bool shows(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }

    // A point of the game area in this view's world coordinates, before the scroll.
    Point position_in_view(double px, double py) const {
        return {(px - x) / zoom + view_offset_x(), (py - y) / zoom + view_offset_y()};
    }

    // A world point on the game area, for an object with the given scroll factor.
    double screen_x(double world_x, double scroll_factor_x) const {
        return x + (world_x - scroll.x * scroll_factor_x - view_offset_x()) * zoom;
    }
    double screen_y(double world_y, double scroll_factor_y) const {
        return y + (world_y - scroll.y * scroll_factor_y - view_offset_y()) * zoom;
    }
};

}  // namespace engine
