// The regions a frame is painted again in, from the calls of the frame on the screen and the
// next: nothing for the same calls, the old and new places of what changed, few regions that
// never overlap, whole texts, and the whole screen when most of it changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "rt/redraw.h"

namespace {

using rt::DrawList;
using rt::PixelBox;

// Boxes in these tests are left, top, right, bottom in pixels of this screen, while the rects
// given to draw calls are x, y, width, height.
const rt::Size kScreen{1920, 1080};

// One recorded frame: drawing into rec fills calls and paints nothing. calls must stay declared
// before rec, because members are built in declaration order and rec is handed calls.
struct Frame {
    DrawList calls;
    rt::DrawRecorder rec{kScreen, calls};
};

std::shared_ptr<const rt::Sprite> sprite(const char* name) { return std::make_shared<rt::Sprite>(name, "", 100, 100); }

// A pixel in two boxes counts twice, so the sum equals the covered area only for boxes that don't
// overlap.
long long area(const std::vector<PixelBox>& boxes) {
    long long a = 0;
    for (auto& b : boxes) a += b.area();
    return a;
}

TEST(RedrawRegions, FollowWhatChanged) {
    // All three are 100 by 100, so swapping dress for dyed changes the picture and nothing about
    // its place.
    auto dress = sprite("Dress"), dyed = sprite("DressDyed"), hat = sprite("Hat");
    // Each case draws the frame on the screen and the next one; `check` looks at the regions.
    struct Case {
        const char* what;
        std::function<void(rt::Canvas&)> before, now;
        std::function<void(const std::vector<PixelBox>&, bool full)> check;
    };
    // The background and the hat are the same in both frames of a case, so they must add no region
    // of their own; only the dress differs.
    auto scene = [&](rt::Canvas& c, rt::Rect dressAt, const rt::SpritePtr& look) {
        c.fillRect({0, 0, 1920, 1080}, {0.2f, 0.3f, 0.4f, 1});
        c.drawSprite(look, dressAt, {});
        c.drawSprite(hat, {1500, 100, 100, 100}, {});
    };
    Case cases[] = {
        {"the same calls",
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dress);
         },
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dress);
         },
         [](auto& r, bool full) {
             EXPECT_TRUE(r.empty());
             EXPECT_FALSE(full);
         }},
        {"a sprite moved: its old and new places",
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dress);
         },
         [&](rt::Canvas& c) {
             scene(c, {130, 100, 100, 100}, dress);
         },
         [](auto& r, bool) {
             ASSERT_EQ(r.size(), 1u);
             // The sprite covers x 100 to 200 before and 130 to 230 after, so the union is 100 to
             // 230, and the expected box adds 2 pixels on each side. That is 134 by 104, or 13936;
             // the limit of 15400 leaves little room for anything more.
             EXPECT_TRUE(r[0].holds({98, 98, 232, 202}));
             EXPECT_LE(r[0].area(), 140 * 110);
         }},
        {"another sprite in the same place (a recolour)",
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dress);
         },
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dyed);
         },
         [](auto& r, bool) {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_TRUE(r[0].holds({98, 98, 202, 202}));
         }},
        {"two changes far apart stay two regions",
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dress);
             c.fillRect({1700, 900, 50, 50}, {1, 0, 0, 1});
         },
         [&](rt::Canvas& c) {
             scene(c, {100, 100, 100, 100}, dyed);
             c.fillRect({1700, 900, 50, 50}, {0, 1, 0, 1});
         },
         [](auto& r, bool) {
             ASSERT_EQ(r.size(), 2u);
             EXPECT_FALSE(r[0].overlaps(r[1]));
         }},
        {"two overlapping sprites swapped in the order",
         [&](rt::Canvas& c) {
             c.drawSprite(dress, {100, 100, 100, 100}, {});
             c.drawSprite(hat, {150, 150, 100, 100}, {});
         },
         [&](rt::Canvas& c) {
             c.drawSprite(hat, {150, 150, 100, 100}, {});
             c.drawSprite(dress, {100, 100, 100, 100}, {});
         },
         [](auto& r, bool) {
             ASSERT_EQ(r.size(), 1u);
             // Order matters only where the two sprites overlap, 150 to 200 both ways, and with
             // the 2 pixel margin that is 148 to 202. A larger region would pass here too.
             EXPECT_TRUE(r[0].holds({148, 148, 202, 202}));
         }},
        {"a change under a text takes the text whole",
         [&](rt::Canvas& c) {
             c.fillRect({100, 100, 10, 10}, {1, 0, 0, 1});
             c.drawText({}, "Play", {90, 90}, {});
         },
         [&](rt::Canvas& c) {
             c.fillRect({100, 100, 10, 10}, {0, 0, 1, 1});
             c.drawText({}, "Play", {90, 90}, {});
         },
         [](auto& r, bool) {
             ASSERT_EQ(r.size(), 1u);
             // The 10 pixel square with its margin is 14 by 14, so the region must exceed 784
             // pixels. The text call itself is identical in both frames and is drawn in only
             // because the change touches it.
             EXPECT_GT(r[0].area(), 14 * 14 * 4);  // more than the square: the text's box
         }},
        {"a clip keeps a change inside it",
         [&](rt::Canvas& c) {
             c.pushClip({0, 0, 300, 300});
             c.drawSprite(dress, {250, 250, 400, 400}, {});
             c.popClip();
         },
         [&](rt::Canvas& c) {
             c.pushClip({0, 0, 300, 300});
             c.drawSprite(dyed, {250, 250, 400, 400}, {});
             c.popClip();
         },
         [](auto& r, bool) {
             ASSERT_EQ(r.size(), 1u);
             // The sprite reaches from 250 to 650 but the clip ends at 300. The margin widens the
             // box to 248 on the open sides and is cut off at the clip's edge.
             EXPECT_EQ(r[0], (PixelBox{248, 248, 300, 300}));
         }},
        {"most of the screen changed: the whole of it",
         [&](rt::Canvas& c) {
             c.fillRect({0, 0, 1920, 1080}, {0.2f, 0.3f, 0.4f, 1});
         },
         [&](rt::Canvas& c) {
             c.fillRect({0, 0, 1920, 1080}, {0.2f, 0.3f, 0.5f, 1});
         },
         [](auto& r, bool full) {
             // An empty list has two meanings, told apart by full: nothing to paint when it is
             // false, as in the first case, and everything when it is true.
             EXPECT_TRUE(r.empty());
             EXPECT_TRUE(full);
         }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Fresh frames for each case, so no calls carry over from the one before.
        Frame a, b;
        k.before(a.rec);
        k.now(b.rec);
        bool full = false;
        auto regions = rt::changedRegions(a.calls, b.calls, kScreen, {}, full);
        k.check(regions, full);
    }
}

TEST(RedrawRegions, ManyScatteredChangesBecomeFewRegionsThatNeverOverlap) {
    auto dot = sprite("Dot"), other = sprite("Other");
    Frame a, b;
    // x runs from 0 to 1443 and never wraps, while y wraps at 1000: dot 18 is at y 954 and dot 19
    // at y 7. The dots therefore spread over the screen in slanting rows.
    for (int i = 0; i < 40; ++i) {
        rt::Rect at{float(37 * i % 1800), float(53 * i % 1000), 30, 30};
        a.rec.drawSprite(dot, at, {});
        b.rec.drawSprite(other, at, {});
    }
    bool full = false;
    // Boxes asked for again (calls drawn provisionally last frame) count too.
    auto regions = rt::changedRegions(a.calls, b.calls, kScreen, {{1890, 1050, 1990, 1150}}, full);
    EXPECT_FALSE(full);
    EXPECT_LE(regions.size(), 12u);
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j) EXPECT_FALSE(regions[i].overlaps(regions[j]));
    // Every dot changed its sprite, so each call's box must lie whole inside a single region;
    // being covered by two regions together doesn't count.
    for (const auto& c : b.calls) {
        bool held = false;
        for (auto& r : regions) held = held || r.holds(c.box);
        EXPECT_TRUE(held);
    }
    bool corner = false;
    // The box asked for runs past the screen to 1990, 1150, so only its visible part, up to 1920,
    // 1080, has to be held.
    for (auto& r : regions) corner = corner || r.holds({1890, 1050, 1920, 1080});
    EXPECT_TRUE(corner);
    // Merging dots into few regions takes in unchanged pixels as well; this caps the total at 60%
    // of the screen, 1244160 pixels. The sum is the true area because the regions were just shown
    // not to overlap.
    EXPECT_LT(area(regions), 1920LL * 1080 * 6 / 10);
}

}  // namespace
