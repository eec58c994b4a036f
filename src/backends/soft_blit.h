#pragma once
// Blending sprites into a 32-bit XRGB frame in memory, for SDL's software renderer. SDL's own
// alpha blit works a pixel at a time over the whole rectangle; these skip each row's
// transparent ends, copy opaque runs and blend four pixels at a time, with the same
// arithmetic as SDL's modulated blend (so a frame looks the same either way).
#include <cstdint>
#include <vector>

#include "rt/canvas.h"

namespace rt::soft {

// A sprite's pixels, ARGB words with straight alpha, and each row's span of pixels that are
// not transparent.
struct Image {
    struct Span {
        uint16_t l = 0, r = 0;   // [l, r)
        bool opaque = false;     // every pixel in the span is opaque
    };
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    std::vector<Span> rows;
    bool opaque = false;         // every pixel of the image is
    // Fills rows and opaque from px.
    void index();
    size_t bytes() const { return px.size() * 4; }
};

// The frame: XRGB words (the top byte is not read), a pitch in words, and the clip
// rectangle [x0, x1) x [y0, y1) already inside the frame.
struct Target {
    uint32_t* px = nullptr;
    int pitch = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A tint and an alpha multiplied into the sprite, 0..255 each.
struct Modulate {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool none() const { return (r & g & b & a) == 255; }
};

// The image with its top-left texel at pixel (x, y), one texel per pixel.
void blit(const Image& im, int x, int y, const Target& t, Modulate m);

// The image through `toScreen`, which maps texel space ([0, w] x [0, h]) to pixels (scaled,
// mirrored or turned): each pixel samples the four nearest texels, premultiplied.
void blitTransformed(const Image& im, const Affine& toScreen, const Target& t, Modulate m);

}  // namespace rt::soft
