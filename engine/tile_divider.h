#pragma once
// Division by a divisor fixed for many numerators, without a divide instruction:
// where a map of one-pixel tiles is drawn, each screen pixel finds its tile's place
// in the picture by dividing its id by the tiles per picture row.
#include <cstdint>

namespace engine {

class TileDivider {
public:
    // `divisor` from 1 to 2^31 - 1.
    explicit TileDivider(uint32_t divisor = 1) {
        int bits = 0;  // ceil(log2(divisor))
        while ((uint64_t{1} << bits) < divisor) ++bits;
        shift_ = 31 + bits;
        // ceil(2^shift / divisor): below 2^32, so a numerator below 2^31 times it fits 64 bits.
        multiplier_ = ((uint64_t{1} << shift_) + divisor - 1) / divisor;
    }
    // floor(n / divisor) for 0 <= n < 2^31 (Granlund and Montgomery's round-up method).
    uint32_t divide(uint32_t n) const { return static_cast<uint32_t>((multiplier_ * n) >> shift_); }

private:
    uint64_t multiplier_ = 0;
    int shift_ = 0;
};

}  // namespace engine
