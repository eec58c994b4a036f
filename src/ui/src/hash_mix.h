#pragma once
// A running 64-bit hash of what decides a frame's pixels: the idle check and the redraw's
// call prints both mix values through it, so equal inputs print alike in both.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "rt/geometry.h"

namespace rt {

struct HashMix {
    uint64_t h = 1469598103934665603ull;
    void mix(uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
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
};

}  // namespace rt
