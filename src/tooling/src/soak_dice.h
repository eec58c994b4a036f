#pragma once
// The soak's one random stream. Every choice (input, faults, sessions) draws from it in turn,
// so the same seed plays the same run: a change in the order of the draws changes every run.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace monkey {

class Dice {
public:
    explicit Dice(uint64_t seed) : rng_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t draw() { return rng_(); }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }  // inclusive
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(between(0, static_cast<int>(v.size()) - 1))];
    }

private:
    std::mt19937_64 rng_;
};

}  // namespace monkey
