#include "engine/core/random.h"

namespace eng {

int Random::rangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    uint64_t r = gen_() % span;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    uint64_t bits = gen_() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::rangeFloat(float min, float max) { return min + (max - min) * value(); }

}  // namespace eng
