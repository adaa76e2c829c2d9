// The tile divider gives floor(n / d) for every numerator below 2^31, checked
// against plain division around multiples of divisors of every size.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/tile_divider.h"

namespace {

TEST(TileDivider, EqualsPlainDivision) {
    // Powers of two sit beside their neighbours, and the list ends at the largest values below
    // 2^31.
    std::vector<uint32_t> divisors = {1, 2, 3, 5, 7, 10, 16, 17, 100, 255, 256, 257, 1000, 16383, 16384, 65535,
                                      65536, 65537, 1u << 20, (1u << 20) + 1, 46341, 0x7FFFFFFE, 0x7FFFFFFF};
    // With the fixed seed, the 200 random divisors in 1..0x7FFFFFFF are the same on every run.
    std::mt19937 rng(3);
    for (int k = 0; k < 200; ++k) divisors.push_back(1 + rng() % 0x7FFFFFFF);
    for (uint32_t d : divisors) {
        const engine::TileDivider divider(d);
        std::vector<uint32_t> numerators = {0, 1, d - 1, d, d + 1, 0x7FFFFFFF, 0x7FFFFFFE};
        // Numerators lie at m*d and one either side, for m of 2, 3, 1000 and the largest multiple
        // that fits. The checks run in 64 bits and keep only sums up to 0x7FFFFFFF; for d =
        // 0x7FFFFFFF, m is 1 and m*d+1 is dropped.
        for (uint32_t m : {2u, 3u, 1000u, 0x7FFFFFFFu / d})
            if (uint64_t{m} * d <= 0x7FFFFFFF)
                for (int off : {-1, 0, 1})
                    if (uint64_t{m} * d + off <= 0x7FFFFFFF) numerators.push_back(m * d + static_cast<uint32_t>(off));
        for (int k = 0; k < 200; ++k) numerators.push_back(rng() % 0x80000000u);
        // ASSERT stops at the first wrong quotient and prints n and d.
        for (uint32_t n : numerators) ASSERT_EQ(divider.divide(n), n / d) << n << " / " << d;
    }
}

}  // namespace
