#pragma once
// The canvas's resampled copies of a sprite: SDL's own scaling is slow in software and
// filters straight alpha (dark fringes), so a sprite drawn at another size is drawn from a
// copy made at that size. Here are the pixels of such a copy and the choice of which sizes
// get one; keeping the copies as textures is the canvas's. No SDL.
#include <array>
#include <cstdint>
#include <vector>

#include "rt/resources.h"

namespace rt {

// Straight-alpha RGBA or RGB pixels resampled to W x H (both at least 1): each output pixel
// is the area average of the source pixels it covers when shrinking, a linear blend of the
// two nearest (edges repeated) when growing, taken through premultiplied alpha so that clear
// pixels darken nothing. Gives ARGB8888 words with straight alpha, rows top to bottom;
// `opaque` tells whether every one of them has full alpha. Works in a few rows of floats,
// not a float copy of the image.
std::vector<uint32_t> resample(const PixelBuffer& p, int W, int H, bool& opaque);

// Which sizes one sprite gets copies at. A copy is made at the sprite's first draw, and
// otherwise once a size has been asked for in three drawn frames running: a size that changes
// every frame (an animated scale) is drawn from the full-size texture instead of leaving a
// copy per step. Four sizes are remembered; a fifth forgets the one asked for longest ago.
class CopySizes {
public:
    // A draw in drawn frame `frame` at W x H, a size with no copy yet: whether to make it now.
    bool want(int W, int H, long long frame);
    // Called once the sprite has been drawn (at any size).
    void drawn() { drawnBefore_ = true; }

private:
    struct Asked {
        int w = 0, h = 0;
        long long since = 0, last = -10;  // asked for in every drawn frame since `since`
    };
    std::array<Asked, 4> asked_{};
    bool drawnBefore_ = false;
};

}  // namespace rt
