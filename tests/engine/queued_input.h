#pragma once
// A keyboard and a mouse fed through an input queue, stepped by hand.
#include "engine/input.h"
#include "engine/input_queue.h"

namespace test_support {

struct QueuedInput {
    engine::Keyboard keys;
    engine::Mouse mouse;
    engine::InputQueue queue{keys, mouse};
    void step() { queue.apply_step(); }
};

}  // namespace test_support
