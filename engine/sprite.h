#pragma once
// A sprite: a picture drawn at its position, scaled about its origin.
#include <cstdint>
#include <memory>

#include "engine/image/picture.h"
#include "engine/object.h"
#include "engine/pixel_cover.h"
#include "engine/sampled_copy.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Object {
public:
    Sprite(double x = 0, double y = 0) { set_position(x, y); }

    Point scale{1, 1};
    Point origin;       // the point of the frame that scaling keeps in place
    double alpha = 1.0; // 0..1
    // Drawn through a sampler of its own rather than the renderer's stretch: each
    // screen pixel shows the picture pixel that picture_column and picture_row give
    // for the world point a pointer on that pixel reads.
    bool samples_like_pointer = false;

    // A plain picture of one colour; the sprite's size becomes w x h, its origin the centre.
    Sprite& make_graphic(int w, int h, uint32_t argb);
    // Shows the picture as one frame; the size becomes the picture's.
    Sprite& load_graphic(std::shared_ptr<const Picture> picture);

    const Picture& pixels() const { return *picture_; }
    std::shared_ptr<const Picture> shared_pixels() const { return picture_; }
    int frame_width() const { return picture_ ? picture_->width : 0; }
    int frame_height() const { return picture_ ? picture_->height : 0; }

    // Drawing into the sprite's own bitmap (the picture is copied first when shared).
    void fill(uint32_t argb);
    // A rectangle outline with its stroke centred on the rectangle's edges, `thickness`
    // pixels wide, without smoothing; nothing is drawn outside the bitmap.
    void draw_rect_outline(double rx, double ry, double rw, double rh, uint32_t argb, double thickness);

    // The hitbox becomes the scaled frame size; offset and origin are set so that the
    // scaled frame is drawn with its top-left corner at the position.
    void update_hitbox();
    void center_origin() { origin.set(frame_width() * 0.5, frame_height() * 0.5); }
    // Centres the hitbox in the game area on both axes.
    void screen_center();

    void set_alpha(double a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    void draw(const RenderContext& ctx) override;
    // Its place and `record_look_but_place`. A subclass that draws more than its
    // picture records that too.
    bool record_look(LookRecord& look) const override;
    // Everything that decides its pixels but its place: for a sprite that another
    // object places as it draws it.
    void record_look_but_place(LookRecord& look) const;

    // The picture column under a world x and the picture row under a world y, for a
    // sprite that samples like the pointer: the offset from the frame's top-left
    // corner divided by the scale, floored; outside the picture where none shows.
    virtual int picture_column(double world_x) const;
    virtual int picture_row(double world_y) const;
    // What else picture_column and picture_row read, beyond the camera and the
    // sprite's own place, size, scale, offset, origin, scroll factor and frame
    // size: the tables are made again only when one of these changes.
    virtual Point sampling_detail() const { return {}; }

    // Where the frame's top-left corner lands in world coordinates.
    double frame_left() const { return x - offset.x + origin.x - origin.x * scale.x; }
    double frame_top() const { return y - offset.y + origin.y - origin.y * scale.y; }

private:
    // A software renderer scales and blends a copy through a temporary surface in
    // every frame; a scaled sprite keeps its visible part scaled in a texture of its
    // own instead, made again only when the part, the size or the picture changes.
    struct ScaledCopy {
        SDL_Rect src{0, 0, 0, 0};
        int dst_w = 0, dst_h = 0;
        TexturePtr texture;
        PixelCover cover;
    };

    Picture& own_pixels();
    SDL_Texture* scaled_texture(SDL_Renderer* renderer, const SDL_Rect& src, int dst_w, int dst_h);
    // The picture pixels the screen pixels of a camera show, by picture_column and
    // picture_row, and every number they are made from.
    SampleTables sample_tables(const Camera& cam) const;
    SamplingKey sampling_key(const Camera& cam) const;

    std::shared_ptr<const Picture> picture_;
    uint64_t picture_stamp_ = 0;  // taken anew whenever the picture or its pixels change
    TexturePtr texture_;
    PixelCover cover_;  // of the picture, taken when its texture is made
    SDL_Renderer* texture_owner_ = nullptr;
    bool texture_dirty_ = true;
    ScaledCopy scaled_;
    SampledCopy sampled_;
};

}  // namespace engine
