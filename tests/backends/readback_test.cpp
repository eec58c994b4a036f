// Reading the drawn frame back, headless and from a window (SDL's dummy video driver): every
// rectangle, odd widths and screen edges included, gives the pixels that were drawn, and the
// window keeps its frame between presents.
#include <gtest/gtest.h>

#include <memory>

#include "rt/backend.h"
#include "rt/sdl_backends.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "support/test_game.h"

namespace {

struct Backends : ::testing::TestWithParam<bool> {};

// Column x of the strip drawn at the top-left: its own colour.
std::array<int, 3> colourOf(int x) { return {x * 13 % 256, 255 - x * 7 % 256, x * 29 % 256}; }

TEST_P(Backends, EveryRectangleReadsBackWhatWasDrawn) {
    bool window = GetParam();
    testsupport::TestGame g;
    rt::BackendOptions o;
    o.size = {640, 360};
    std::unique_ptr<rt::Backend> backend = window ? rt::makeWindowBackend(o) : rt::makeHeadlessBackend(o);
    rt::uiServices().screen = backend.get();
    ASSERT_EQ(backend->size().w, 640);
    // 1-pixel columns, 40 of them, 20 pixels tall; the screen is a third of the canvas.
    auto& canvas = g.world.createObject("Canvas");
    canvas.editRect().anchorLo = {0, 0};
    canvas.editRect().anchorHi = {1, 1};
    canvas.editRect().size = {0, 0};
    for (int x = 0; x < 40; ++x) {
        auto& o = g.world.createObject("Column", &canvas);
        o.editRect().anchorLo = o.editRect().anchorHi = {0, 0};
        o.editRect().pivot = {0, 0};
        o.editRect().pos = {float(x) * 3, 0};
        o.editRect().size = {3, 60};
        auto c = colourOf(x);
        o.add<rt::Panel>().setColor({c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1});
    }
    g.world.markDirty();
    backend->draw(g.world);  // read before presenting, as a photo does at the end of the frame

    struct Case {
        int x, y, w, h;
        int wantX0, wantW, wantH;
    };
    const Case cases[] = {{0, 0, 40, 20, 0, 40, 20}, {3, 5, 7, 2, 3, 7, 2},   {1, 0, 1, 1, 1, 1, 1},
                          {5, 10, 11, 3, 5, 11, 3},  {-3, -2, 5, 4, 0, 2, 2}, {635, 355, 10, 10, 635, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        rt::PixelBuffer p = backend->readBack(c.x, c.y, c.w, c.h);
        ASSERT_EQ(p.channels, 3);
        ASSERT_EQ(p.width, c.wantW);
        ASSERT_EQ(p.height, c.wantH);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                int sx = c.wantX0 + x, sy = std::max(0, c.y) + y;
                std::array<int, 3> want = sx < 40 && sy < 20 ? colourOf(sx) : std::array<int, 3>{0, 0, 0};
                const uint8_t* d = &p.data[(size_t(y) * p.width + x) * 3];
                ASSERT_EQ((std::array<int, 3>{d[0], d[1], d[2]}), want) << "at " << sx << "," << sy;
            }
    }
    backend->present();
    // Nothing changed: the next frame is not drawn, and the frame still reads the same.
    long long drawn = backend->framesDrawn();
    backend->draw(g.world);
    backend->present();
    EXPECT_EQ(backend->framesDrawn(), drawn);
    rt::PixelBuffer again = backend->readBack(5, 10, 11, 3);
    const uint8_t* d = &again.data[0];
    EXPECT_EQ((std::array<int, 3>{d[0], d[1], d[2]}), colourOf(5));
    g.world.clear();
    rt::uiServices().screen = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Readback, Backends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Window" : "Headless"; });

}  // namespace
