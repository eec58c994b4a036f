#pragma once
// Blending sprites into a 32-bit XRGB frame in memory, for SDL's software renderer. SDL's own
// alpha blit works a pixel at a time over the whole rectangle; these skip each row's
// transparent ends, copy opaque runs and blend four pixels at a time, with the same
// arithmetic as SDL's modulated blend (so a frame looks the same either way).
#include <cstdint>
#include <vector>

#include "rt/canvas.h"

namespace rt::soft {

// A sprite's pixels, ARGB words with straight alpha, kept as runs: game art is flat colour
// with soft edges, so a row is mostly clear runs and runs of one colour (a twentieth of the
// plain pixels' memory for the game's sprites), and drawing a run of one colour is a fill.
class Image {
public:
    // Rows are added top to bottom, w pixels each.
    Image(int w, int h);
    void addRow(const uint32_t* argb);
    // Room for the runs of a picture of plain pixels (painted art) at once, the rest given
    // back by fit() once all rows are in: the runs then do not grow step by step through the
    // heap of the decode thread that makes them, which would keep every freed step.
    void reserveWhole() { data_.reserve(size_t(w_) * size_t(h_) + size_t(h_) * 2 + 2); }
    void fit() { data_.shrink_to_fit(); }
    int w() const { return w_; }
    int h() const { return h_; }
    bool opaque() const { return opaque_; }  // every pixel is (once all rows are in)
    size_t bytes() const { return data_.size() * 4 + rows_.size() * 4 + expanded_.size() * 4; }

    // Row y's runs: each a header word (kRun* in the top two bits, the pixel count below)
    // followed by its data: nothing (clear), one ARGB word (solid) or count words (literal).
    static constexpr uint32_t kClear = 0, kSolid = 1, kLiteral = 2;
    const uint32_t* rowBegin(int y) const { return data_.data() + rows_[size_t(y)]; }
    const uint32_t* rowEnd(int y) const { return data_.data() + rows_[size_t(y) + 1]; }

    // The plain pixels (for scaled and turned draws), made on demand and kept until dropped.
    const std::vector<uint32_t>& expanded() const;
    void dropExpanded() const { expanded_ = {}; }
    bool hasExpanded() const { return !expanded_.empty(); }
    mutable long long expandedUsed = 0;  // for the owner's bookkeeping

private:
    int w_, h_;
    bool opaque_ = true;
    std::vector<uint32_t> data_;
    std::vector<uint32_t> rows_;  // where each row's runs begin; one more at the end
    mutable std::vector<uint32_t> expanded_;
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

// Pixels [x0, x1) x [y0, y1) (clipped) covered by one colour, blended by its alpha as SDL's
// blended fill does.
void fill(int x0, int y0, int x1, int y1, uint32_t argb, const Target& t);

// The image with its top-left texel at pixel (x, y), one texel per pixel.
void blit(const Image& im, int x, int y, const Target& t, Modulate m);

// The image through `toScreen`, which maps texel space ([0, w] x [0, h]) to pixels (scaled,
// mirrored or turned): each pixel samples the four nearest texels, premultiplied. Uses (and
// makes) the image's expanded pixels.
void blitTransformed(const Image& im, const Affine& toScreen, const Target& t, Modulate m);

}  // namespace rt::soft
