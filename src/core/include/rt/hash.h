#pragma once
// The runtime's one 64-bit running hash, for what decides a frame's pixels: the idle check and
// the redraw's call prints mix values through it, and the frame prints hash the pixels with
// it, so equal inputs print alike wherever they are hashed. Not for anything stored.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "rt/geometry.h"

namespace rt {

struct HashMix {
    static constexpr uint64_t kOffset = 1469598103934665603ull;  // FNV-1a's, 64-bit
    static constexpr uint64_t kPrime = 1099511628211ull;

    uint64_t h = kOffset;
    void mix(uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= kPrime;
    }
    void mix(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        mix(uint64_t(u));
    }
    void mix(Vec2 v) { mix(v.x), mix(v.y); }
    void mix(Rect r) { mix(r.x), mix(r.y), mix(r.w), mix(r.h); }
    void mix(Color c) { mix(c.r), mix(c.g), mix(c.b), mix(c.a); }
    void mix(const std::string& s) { mix(uint64_t(std::hash<std::string>{}(s))); }
    // Plain FNV-1a byte by byte: cheap enough for a whole frame's pixels.
    void mixBytes(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kPrime;
    }
};

}  // namespace rt
