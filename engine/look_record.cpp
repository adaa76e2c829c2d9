/*
 * Hands out stamps from one atomic counter, starting at 1.
 */
#include "engine/look_record.h"

#include <atomic>

namespace engine {

uint64_t new_look_stamp() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace engine
