// Seedable random source for game code.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Integer in [min, maxExclusive); returns min when the range is empty.
    int rangeInt(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float rangeFloat(float min, float max);
    // Float in [0, 1], both ends included.
    float value();

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
