/*
 * An empty camera list draws in every camera; otherwise only listed ones.
 */
#include "engine/basic.h"

#include <algorithm>

namespace engine {

bool Basic::draws_in(const Camera* camera) const {
    return cameras.empty() || std::find(cameras.begin(), cameras.end(), camera) != cameras.end();
}

}  // namespace engine
