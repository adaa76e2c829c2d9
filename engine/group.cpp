/*
 * Implements the group's slot list. Membership is by pointer identity, add refills holes left by
 * remove, and the update, draw and look-record passes walk every slot, skipping empty ones and
 * members that do not exist.
 */
#include "engine/group.h"

#include <algorithm>
#include <typeinfo>

#include "engine/look_record.h"

namespace engine {

bool Group::contains(const Basic* object) const {
    return std::find(members.begin(), members.end(), object) != members.end();
}

Basic* Group::add(Basic* object) {
    if (!object || contains(object)) return object;
    auto empty = std::find(members.begin(), members.end(), nullptr);
    if (empty != members.end())
        *empty = object;
    else
        members.push_back(object);
    return object;
}

Basic* Group::remove(Basic* object, bool splice) {
    auto it = std::find(members.begin(), members.end(), object);
    if (!object || it == members.end()) return object;
    // Without splice the slot becomes null so later members keep their indices: for [a, b, c],
    // remove(b) gives [a, null, c], and a later add(d) gives [a, d, c].
    if (splice)
        members.erase(it);
    else
        *it = nullptr;
    return object;
}

Basic* Group::insert(size_t position, Basic* object) {
    if (!object || contains(object)) return object;
    // A position past the end is clamped, so it appends; insert never reuses an empty slot.
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(std::min(position, members.size())), object);
    return object;
}

void Group::update(double elapsed) {
    // Index-based: a member's update may add to the list.
    for (size_t i = 0; i < members.size(); ++i) {
        Basic* m = members[i];
        if (m && m->exists && m->active) m->update(elapsed);
    }
}

void Group::draw(const RenderContext& ctx) {
    for (size_t i = 0; i < members.size(); ++i) {
        Basic* m = members[i];
        if (m && m->exists && m->visible && m->draws_in(ctx.camera)) m->draw(ctx);
    }
}

bool Group::record_look(LookRecord& look) const {
    look.add(members.size());
    for (const Basic* m : members) {
        if (!m) {
            look.add(0);  // no type is recorded as 0
            continue;
        }
        look.add(&typeid(*m), m->exists, m->visible, m->cameras.size());
        for (const Camera* cam : m->cameras) look.add(cam);
        // A hidden or absent member adds only its header, since draw skips it; a member that
        // cannot record its look makes the whole record fail.
        if (m->exists && m->visible && !m->record_look(look)) return false;
    }
    return true;
}

}  // namespace engine
