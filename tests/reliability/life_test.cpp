// The characters alive in the real game: each blinks every 3 to 6 seconds, apart from the
// other, twinkles over what she puts on, and a photo never catches a blink or a twinkle.
#include <gtest/gtest.h>

#include <vector>

#include "game/outfit/character_life.h"
#include "real_game.h"

namespace reliability {
namespace {

class Life : public RealGame {
protected:
    rt::SceneObject& obj(const std::string& path) { return *engine->world().findPath(path); }
};

TEST_F(Life, EachBlinksEveryFewSecondsApartFromTheOther) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
    play("scene Scene4\nframes 2");
    const char* who[] = {"Canvas/Character", "Canvas/Character2"};
    std::vector<float> closedAt[2];
    bool wasClosed[2] = {false, false};
    int closedFrames[2] = {0, 0};
    const float dt = 1.0f / 24;
    for (int f = 0; f < 24 * 20; ++f) {
        play("frames 1");
        for (int c = 0; c < 2; ++c) {
            bool closed = obj(std::string(who[c]) + "/Body/Eyelids").active();
            if (closed && !wasClosed[c]) closedAt[c].push_back(f * dt);
            closedFrames[c] += closed;
            wasClosed[c] = closed;
        }
    }
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(who[c]);
        ASSERT_GE(closedAt[c].size(), 3u);
        for (size_t i = 1; i < closedAt[c].size(); ++i) {
            float gap = closedAt[c][i] - closedAt[c][i - 1];
            EXPECT_GE(gap, 3.0f);
            EXPECT_LE(gap, 6.3f);
        }
        // Each blink a few frames long.
        EXPECT_LE(closedFrames[c], int(closedAt[c].size()) * 4);
    }
    EXPECT_NE(closedAt[0], closedAt[1]) << "the two blink together";
}

TEST_F(Life, APhotoNeverCatchesABlink) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
    play("scene Scene4\nwait 1");
    // Frame by frame until a blink, then the camera in that very frame.
    rt::SceneObject& lids = obj("Canvas/Character/Body/Eyelids");
    for (int f = 0; f < 24 * 8 && !lids.active(); ++f) play("frames 1");
    ASSERT_TRUE(lids.active());
    game::CharacterLife::HoldStill();
    EXPECT_FALSE(lids.active());
    EXPECT_FALSE(obj("Canvas/Character2/Body/Eyelids").active());
    // And through the camera: the photo's frame is drawn with open eyes.
    for (int f = 0; f < 24 * 8 && !lids.active(); ++f) play("frames 1");
    ASSERT_TRUE(lids.active());
    play("click Canvas/Camera");
    EXPECT_FALSE(lids.active());
    EXPECT_FALSE(obj("Canvas/Character2/Body/Eyelids").active());
}

// Putting an item on twinkles over that layer for a moment; the look a scene opens with does not.
TEST_F(Life, AnItemPutOnTwinklesOverItsLayer) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
    play("scene DressUp1\nwait 1.5\nexpect-inactive Canvas/Character/Sparkle");
    play("click Canvas/Wardrobe/PageHair/PanelCoafuri/Item2\nframes 1\nexpect-active Canvas/Character/Sparkle");
    const rt::Placement& at = obj("Canvas/Character/Sparkle").rect();
    rt::Vec2 hair = at.anchorLo;
    EXPECT_LT(hair.y, 0.25f) << "over her hair";
    play("wait 0.7\nexpect-inactive Canvas/Character/Sparkle");
    play(
        "click Canvas/Wardrobe/ArrowRight\nwait 1\nclick Canvas/Wardrobe/ArrowRight\nwait 1\n"
        "click Canvas/Wardrobe/PageSkirts/PanelFuste/Item1\nframes 1\nexpect-active Canvas/Character/Sparkle");
    EXPECT_GT(at.anchorLo.y, 0.45f) << "over her skirt";
    // The camera puts it out for the photo.
    game::CharacterLife::HoldStill();
    play("expect-inactive Canvas/Character/Sparkle");
}

}  // namespace
}  // namespace reliability
