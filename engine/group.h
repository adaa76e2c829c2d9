#pragma once
// An ordered list of members, updated and drawn in list order. The group does not
// own its members.
//
// Slots: `add` puts an object into the first empty slot (appending only when there
// is none) and leaves an object that is already a member where it is; `remove`
// empties the object's slot and keeps the list's length, unless asked to splice.
#include <vector>

#include "engine/basic.h"

namespace engine {

class Group : public Basic {
public:
    std::vector<Basic*> members;

    Basic* add(Basic* object);
    Basic* remove(Basic* object, bool splice = false);
    Basic* insert(size_t position, Basic* object);
    bool contains(const Basic* object) const;
    int length() const { return static_cast<int>(members.size()); }

    void update(double elapsed) override;
    void draw(const RenderContext& ctx) override;
    // Each slot as `draw` sees it, and the look of every member it may draw.
    bool record_look(LookRecord& look) const override;
};

}  // namespace engine
