// Every scene is painted to the screen's edges at the narrowest and the widest aspect: no flat
// band of one colour (the backdrop beyond a picture, a flat sky or floor) covers more than 2%
// of the screen. A band is a rectangle of one exact colour at least half the screen wide, or
// half its height tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "rt/backend.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/script.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace {

struct Band {
    long long area = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest one-colour rectangle at least minWidth wide in a w x h grid of colours. Each row
// keeps, per column, how many rows above have the same colour; a row's runs of one colour are
// then searched with the histogram stack for maximal rectangles.
Band widestFlat(const std::vector<uint32_t>& px, int w, int h, int minWidth) {
    Band best;
    std::vector<int> up(size_t(w), 0);
    std::vector<int> stack;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) up[size_t(x)] = (y > 0 && row[x] == row[x - w]) ? up[size_t(x)] + 1 : 1;
        for (int x0 = 0; x0 < w;) {
            int x1 = x0;
            while (x1 < w && row[x1] == row[x0]) ++x1;
            if (x1 - x0 >= minWidth) {
                stack.clear();
                for (int x = x0; x <= x1; ++x) {
                    int hx = x < x1 ? up[size_t(x)] : 0;
                    while (!stack.empty() && up[size_t(stack.back())] >= hx) {
                        int top = stack.back();
                        stack.pop_back();
                        int left = stack.empty() ? x0 : stack.back() + 1;
                        int width = x - left;
                        long long area = (long long)width * up[size_t(top)];
                        if (width >= minWidth && area > best.area)
                            best = {area, left, y - up[size_t(top)] + 1, width, up[size_t(top)]};
                    }
                    stack.push_back(x);
                }
            }
            x0 = x1;
        }
    }
    return best;
}

struct Screen {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

Screen drawn(rt::Engine& e) {
    e.world().markDirty();
    e.frame();
    rt::Size s = e.backend().size();
    rt::PixelBuffer pb = e.backend().readBack(0, 0, s.w, s.h);
    Screen out{std::vector<uint32_t>(size_t(s.w) * size_t(s.h)), s.w, s.h};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const uint8_t* p = pb.data.data() + size_t(y) * pb.stride() + size_t(x) * size_t(pb.channels);
            out.px[size_t(y) * size_t(s.w) + size_t(x)] = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    return out;
}

Screen transposed(const Screen& s) {
    Screen t{std::vector<uint32_t>(s.px.size()), s.h, s.w};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            t.px[size_t(x) * size_t(s.h) + size_t(y)] = s.px[size_t(y) * size_t(s.w) + size_t(x)];
    return t;
}

class PaintedScreen : public ::testing::TestWithParam<rt::Size> {
protected:
    void SetUp() override { rt::logging::setQuiet(true); }
    void TearDown() override { rt::logging::setQuiet(false); }
};

TEST_P(PaintedScreen, NoSceneShowsAFlatBandOfOneColour) {
    const rt::Size size = GetParam();
    for (const char* scene : {"MainMenu", "LevelMap", "DressUp1", "DressUp2", "Hunt1", "Scene4"}) {
        SCOPED_TRACE(scene);
        testsupport::HeadlessGame h(scene, size, [](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
        rt::ScriptRunner runner(h.engine(), {}, "painted");
        for (const auto& c : rt::parseScript("wait 1.5", scene)) ASSERT_TRUE(runner.step(c)) << runner.failure();
        Screen s = drawn(h.engine());
        const long long limit = (long long)s.w * s.h / 50;
        Band across = widestFlat(s.px, s.w, s.h, s.w / 2);
        EXPECT_LE(across.area, limit) << "a flat band of " << across.w << "x" << across.h << " at " << across.x << ","
                                      << across.y;
        Screen t = transposed(s);
        Band down = widestFlat(t.px, t.w, t.h, t.w / 2);
        EXPECT_LE(down.area, limit) << "a flat band of " << down.h << "x" << down.w << " at " << down.y << ","
                                    << down.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintedScreen, ::testing::Values(rt::Size{1440, 1080}, rt::Size{2520, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
