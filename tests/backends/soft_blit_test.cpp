// The software renderer's sprite blits and fills against a plain per-pixel blend: every size,
// clip, position and tint gives the same frame, and the transformed blit lands where the
// mapping says.
#include <gtest/gtest.h>

#include <random>

#include "blend_kernels.h"
#include "soft_blit.h"

namespace {

using rt::soft::Image;
using rt::soft::Modulate;
using rt::soft::Target;

// The reference: SDL's modulated blend, one channel at a time.
uint32_t reference(uint32_t s, uint32_t d, Modulate m) {
    uint32_t c[4], dc[4];
    for (int k = 0; k < 4; ++k) {
        c[k] = (s >> (8 * k)) & 255;
        dc[k] = (d >> (8 * k)) & 255;
    }
    c[0] = c[0] * m.b / 255, c[1] = c[1] * m.g / 255, c[2] = c[2] * m.r / 255, c[3] = c[3] * m.a / 255;
    if (c[3] == 0) return d;
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) out |= (c[k] * c[3] / 255 + (255 - c[3]) * dc[k] / 255) << (8 * k);
    return out | ((c[3] + (255 - c[3]) * dc[3] / 255) << 24);
}

// A sprite's plain pixels and the image made of them.
struct Sprite {
    int w, h;
    std::vector<uint32_t> px;
    Image im;
    Sprite(int w_, int h_, std::vector<uint32_t> p) : w(w_), h(h_), px(std::move(p)), im(w_, h_) {
        for (int y = 0; y < h; ++y) im.addRow(px.data() + size_t(y) * w);
    }
};

// Rows with clear ends, runs of one colour, opaque and soft pixels between, like anti-aliased
// art.
Sprite spriteLike(int w, int h, std::mt19937& rng) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        uint32_t run = 0xFF000000u | uint32_t(rng() & 0xFFFFFF);
        for (int x = 0; x < w; ++x) {
            int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            uint32_t a = edge == 0   ? 0
                         : edge == 1 ? uint32_t(rng() % 256)
                                     : (rng() % 7 == 0 ? uint32_t(rng() % 256) : 255);
            if (rng() % 5 == 0)
                run = (rng() % 3 ? 0xFF000000u : uint32_t(rng() % 256) << 24) | uint32_t(rng() & 0xFFFFFF);
            px[size_t(y) * w + x] = edge >= 2 && rng() % 3 ? run : (a << 24) | uint32_t(rng() & 0xFFFFFF);
        }
    }
    return Sprite(w, h, std::move(px));
}

// Runs a check once with every instruction set the blend kernels were built for that this CPU
// has, the best one last (the one the game uses).
template <class Check>
void onEveryTarget(Check check) {
    auto names = rt::soft::kernels::targets();
    ASSERT_FALSE(names.empty());
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : " ") + n;
    ::testing::Test::RecordProperty("kernel_targets", all);
    for (int i = 0; i < int(names.size()); ++i) {
        SCOPED_TRACE("kernels for " + names[size_t(i)]);
        rt::soft::kernels::useTarget(i);
        check();
    }
    rt::soft::kernels::useTarget(-1);
    SCOPED_TRACE("kernels of this CPU's choice");
    check();
}

void blendsAsThePlainBlend() {
    std::mt19937 rng(5);
    const int W = 64, H = 48;
    for (int round = 0; round < 300; ++round) {
        int w = 1 + int(rng() % 40), h = 1 + int(rng() % 30);
        Sprite sp = spriteLike(w, h, rng);
        std::vector<uint32_t> frame(size_t(W) * H), want;
        for (auto& p : frame) p = rng();
        Target t;
        t.px = frame.data();
        t.pitch = W;
        t.x0 = int(rng() % 10), t.y0 = int(rng() % 10), t.x1 = W - int(rng() % 10), t.y1 = H - int(rng() % 10);
        int x = int(rng() % (W + 20)) - 20, y = int(rng() % (H + 20)) - 20;
        Modulate m;
        auto byte = [&] { return uint32_t(rng() % 256); };
        if (rng() % 2) m = {byte(), byte(), byte(), byte()};
        want = frame;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int px = x + i, py = y + j;
                if (px < t.x0 || px >= t.x1 || py < t.y0 || py >= t.y1) continue;
                uint32_t& d = want[size_t(py) * W + px];
                d = reference(sp.px[size_t(j) * w + i], d, m);
            }
        rt::soft::blit(sp.im, x, y, t, m);
        // Expanded again, the runs give the pixels back (a clear pixel's colour is not kept).
        std::vector<uint32_t> plain = sp.px;
        for (auto& p : plain)
            if ((p >> 24) == 0) p = 0;
        ASSERT_EQ(sp.im.expanded(), plain) << "round " << round;
        for (size_t k = 0; k < frame.size(); ++k) {
            // The top byte of the frame is not read by anyone; opaque copies leave the sprite's.
            ASSERT_EQ(frame[k] & 0xFFFFFF, want[k] & 0xFFFFFF)
                << "round " << round << " pixel " << k % W << "," << k / W;
        }
    }
}

TEST(SoftBlit, BlendsAsThePlainPerPixelBlendAtEverySizeClipAndTint) { onEveryTarget(blendsAsThePlainBlend); }

void fillsAsThePlainBlend() {
    std::mt19937 rng(21);
    const int W = 50, H = 40;
    for (int round = 0; round < 200; ++round) {
        std::vector<uint32_t> frame(size_t(W) * H);
        for (auto& p : frame) p = uint32_t(rng());
        std::vector<uint32_t> want = frame;
        Target t;
        t.px = frame.data();
        t.pitch = W;
        t.x0 = int(rng() % 8), t.y0 = int(rng() % 8), t.x1 = W - int(rng() % 8), t.y1 = H - int(rng() % 8);
        int x0 = int(rng() % 60) - 5, y0 = int(rng() % 50) - 5, x1 = x0 + int(rng() % 40), y1 = y0 + int(rng() % 30);
        uint32_t alpha = rng() % 3 == 0 ? 255u : uint32_t(rng() % 256);
        uint32_t argb = (alpha << 24) | uint32_t(rng() & 0xFFFFFF);
        for (int y = std::max(y0, t.y0); y < std::min(y1, t.y1); ++y)
            for (int x = std::max(x0, t.x0); x < std::min(x1, t.x1); ++x)
                want[size_t(y) * W + x] = reference(argb, want[size_t(y) * W + x], {});
        rt::soft::fill(x0, y0, x1, y1, argb, t);
        for (size_t k = 0; k < frame.size(); ++k)
            ASSERT_EQ(frame[k] & 0xFFFFFF, want[k] & 0xFFFFFF)
                << "round " << round << " pixel " << k % W << "," << k / W;
    }
}

TEST(SoftBlit, FillsBlendAsThePlainPerPixelBlend) { onEveryTarget(fillsAsThePlainBlend); }

TEST(SoftBlit, TheTransformedBlitLandsWhereTheMappingSays) {
    std::mt19937 rng(9);
    Sprite opaque = spriteLike(20, 12, rng);
    for (auto& p : opaque.px) p |= 0xFF000000u;  // opaque, so every texel shows
    Sprite sp(opaque.w, opaque.h, opaque.px);
    struct {
        int w, h;
        const std::vector<uint32_t>& px;
    } im{sp.w, sp.h, sp.px};
    const int W = 80, H = 60;
    auto frameOf = [&](const rt::Affine& a) {
        std::vector<uint32_t> f(size_t(W) * H, 0);
        Target t;
        t.px = f.data();
        t.pitch = W;
        t.x1 = W, t.y1 = H;
        rt::soft::blitTransformed(sp.im, a, t, {});
        return f;
    };
    auto near = [](uint32_t a, uint32_t b) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(int((a >> (8 * k)) & 255) - int((b >> (8 * k)) & 255)) > 1) return false;
        return true;
    };
    // One texel per pixel at (10, 7): the texels themselves.
    auto same = frameOf(rt::Affine::translate(10, 7));
    for (int j = 0; j < im.h; ++j)
        for (int i = 0; i < im.w; ++i)
            ASSERT_TRUE(near(same[size_t(7 + j) * W + 10 + i], im.px[size_t(j) * im.w + i])) << i << "," << j;
    EXPECT_EQ(same[size_t(6) * W + 10], 0u);  // nothing outside
    EXPECT_EQ(same[size_t(7) * W + 30], 0u);
    // Mirrored across: texel i lands on pixel 10 + 19 - i.
    auto mirrored = frameOf(rt::Affine::translate(30, 7) * rt::Affine::scale(-1, 1));
    for (int j = 0; j < im.h; ++j)
        for (int i = 0; i < im.w; ++i)
            ASSERT_TRUE(near(mirrored[size_t(7 + j) * W + 29 - i], im.px[size_t(j) * im.w + i])) << i << "," << j;
    // A quarter turn clockwise about the origin, then moved: texel (i, j) lands on (40 - j - 1, 5 + i).
    auto turned = frameOf(rt::Affine::translate(40, 5) * rt::Affine::rotateDegrees(90));
    for (int j = 0; j < im.h; ++j)
        for (int i = 0; i < im.w; ++i)
            ASSERT_TRUE(near(turned[size_t(5 + i) * W + 40 - j - 1], im.px[size_t(j) * im.w + i])) << i << "," << j;
    // Twice as large: pixel (2i + 1, 2j + 1) is the texel's own colour (a texel centre).
    auto large = frameOf(rt::Affine::scale(2, 2));
    for (int j = 1; j + 1 < im.h; ++j)
        for (int i = 1; i + 1 < im.w; ++i) {
            uint32_t p = large[size_t(2 * j + 1) * W + 2 * i + 1];
            uint32_t q = im.px[size_t(j) * im.w + i], r = im.px[size_t(j) * im.w + i + 1],
                     s = im.px[size_t(j + 1) * im.w + i];
            // Sampled a quarter texel from the centre: between the texel and its neighbours.
            for (int k = 0; k < 3; ++k) {
                int v = int((p >> (8 * k)) & 255), lo = 255, hi = 0;
                for (uint32_t c : {q, r, s, im.px[size_t(j + 1) * im.w + i + 1]}) {
                    lo = std::min(lo, int((c >> (8 * k)) & 255));
                    hi = std::max(hi, int((c >> (8 * k)) & 255));
                }
                ASSERT_GE(v, lo - 1);
                ASSERT_LE(v, hi + 1);
            }
        }
}

}  // namespace

namespace {

// Sprite-like pictures turned, scaled, mirrored and tinted over a noisy frame, as the menu's and
// the map's animations draw them: the frames the SIMD kernels shade are the plain code's, byte
// for byte, on every instruction set.
std::vector<std::vector<uint32_t>> transformedFrames() {
    std::mt19937 rng(77);
    std::vector<std::vector<uint32_t>> frames;
    const int W = 96, H = 72;
    for (int round = 0; round < 120; ++round) {
        Sprite sp = spriteLike(1 + int(rng() % 50), 1 + int(rng() % 40), rng);
        std::vector<uint32_t> f(size_t(W) * H);
        for (auto& p : f) p = uint32_t(rng());
        Target t;
        t.px = f.data();
        t.pitch = W;
        t.x0 = int(rng() % 6), t.y0 = int(rng() % 6), t.x1 = W - int(rng() % 6), t.y1 = H - int(rng() % 6);
        auto unit = [&] { return float(rng() % 10000) / 10000.0f; };
        float scale = 0.3f + 2.5f * unit();
        rt::Affine a =
            rt::Affine::translate(W * unit(), H * unit()) * rt::Affine::scale(scale, scale * (0.5f + unit()));
        switch (round % 4) {
            case 0: break;  // scaled only
            case 1: a = a * rt::Affine::scale(-1, 1); break;  // mirrored
            case 2: a = a * rt::Affine::rotateDegrees(360 * unit()); break;
            case 3: a = a * rt::Affine::rotateDegrees(4 * unit() - 2); break;  // a wiggle
        }
        Modulate m;
        if (rng() % 2) m = {uint32_t(rng() % 256), uint32_t(rng() % 256), uint32_t(rng() % 256), uint32_t(rng() % 256)};
        rt::soft::blitTransformed(sp.im, a, t, m);
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST(SoftBlit, TheTransformedBlitShadesAsThePlainCodeOnEveryInstructionSet) {
    rt::soft::kernels::useTarget(rt::soft::kernels::kNone);
    const auto plain = transformedFrames();
    onEveryTarget([&] {
        const auto frames = transformedFrames();
        ASSERT_EQ(frames.size(), plain.size());
        for (size_t r = 0; r < frames.size(); ++r)
            for (size_t k = 0; k < frames[r].size(); ++k)
                ASSERT_EQ(frames[r][k], plain[r][k]) << std::hex << "round " << std::dec << r << " pixel " << k;
    });
}

}  // namespace
