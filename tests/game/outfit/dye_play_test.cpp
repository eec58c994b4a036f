// Dyes on the real first dress-up, through real clicks: a swatch tap dyes the worn layer, the
// item's thumbnail and the photo; every dye of an item is recoloured once and then cached.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "game/outfit/dye_colours.h"
#include "game/outfit/dyes.h"
#include "reliability/real_game.h"
#include "rt/recolour.h"
#include "rt/screen.h"
#include "rt/ui_events.h"

namespace {

namespace fs = std::filesystem;

class DyePlay : public reliability::RealGame {
protected:
    const rt::Size screen{960, 540};
    void SetUp() override {
        RealGame::SetUp();
        game::Dyes::clear(1);
        storeAge(20);
        start([&](rt::EngineOptions& o) {
            o.scene = "DressUp1";
            o.size = screen;
            o.ads = rt::AdsMode::Offline;
        });
        play("wait 1.5");
    }
    void TearDown() override {
        RealGame::TearDown();
        game::Dyes::clear(1);
    }
    rt::PixelBuffer photo() {
        std::set<fs::path> before;
        for (auto& f : galleryFiles()) before.insert(f);
        play("click Canvas/Camera\nwait 1.5");
        for (auto& f : galleryFiles())
            if (!before.count(f)) return rt::png::decodeFile(f.string());
        ADD_FAILURE() << "no new photo in " << gallery;
        return {};
    }
    rt::Rect rectOf(const std::string& path) { return rt::ui::screenRect(*engine->world().findPath(path)); }
};

// Pixels of the rectangle that differ between two photos.
int differing(const rt::PixelBuffer& a, const rt::PixelBuffer& b, rt::Rect r) {
    int n = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(a.height, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(a.width, int(r.x + r.w)); ++x) {
            size_t at = size_t(y) * a.stride() + size_t(x) * size_t(a.channels);
            n += !std::equal(a.data.begin() + long(at), a.data.begin() + long(at) + 3, b.data.begin() + long(at));
        }
    return n;
}

TEST_F(DyePlay, ASwatchTapDyesTheLayerTheThumbnailAndThePhotoAndEachDyeIsMadeOnce) {
    const std::string skirt = "Sprites/Personaj/Fusta/E-fusta3", thumb = "Sprites/Thumbs/Fusta/E-fusta3";
    const std::string panel = "Canvas/Wardrobe/PageSkirts/PanelFuste/Item3", strip = "Canvas/Wardrobe/Dyes/Strip/";
    play("click Canvas/Wardrobe/ArrowRight\nwait 0.8\nclick Canvas/Wardrobe/ArrowRight\nwait 0.8\nclick " + panel +
         "\nwait 0.5\nexpect-sprite Canvas/Character/Fusta " + skirt + "\nexpect-outline " + strip + "Dye0 on");
    // The strip shows the worn skirt's thumbnail in each dye.
    for (int k = 0; k < game::Dyes::kColourways; ++k)
        play("expect-sprite " + strip + "Dye" + std::to_string(k) + "/Swatch " +
             rt::recolouredKey(thumb, game::dyes::shift(k)));
    rt::PixelBuffer own = photo();

    const uint64_t made = rt::recolourCount();
    const std::string dyed = rt::recolouredKey(skirt, game::dyes::shift(2));
    play("click " + strip + "Dye2\nwait 0.3\nexpect-sprite Canvas/Character/Fusta " + dyed + "\nexpect-sprite " +
         panel + "/Thumb " + rt::recolouredKey(thumb, game::dyes::shift(2)) + "\nexpect-outline " + strip +
         "Dye2 on\nexpect-outline " + strip + "Dye0 off\nexpect-log DyePalette: fusta 3 dye 2");
    EXPECT_EQ(game::Dyes::of(1, "fusta", 3), 2);
    // Only the layer is new: the thumbnail in dye 2 was made for its swatch.
    EXPECT_EQ(rt::recolourCount() - made, 1u);
    rt::PixelBuffer inDye = photo();

    ASSERT_EQ(own.width, screen.w);
    ASSERT_EQ(inDye.width, screen.w);
    rt::Rect character = rectOf("Canvas/Character");
    rt::Rect skirtArea{character.x + character.w * 0.3f, character.y + character.h * 0.45f, character.w * 0.4f,
                       character.h * 0.1f};
    EXPECT_GT(differing(own, inDye, skirtArea), int(skirtArea.w * skirtArea.h * 0.5f)) << "the photo shows the dye";
    EXPECT_EQ(differing(own, inDye, {0, 0, character.x, float(screen.h)}), 0) << "left of the character";

    // Back and forth: every sprite comes from the cache.
    play("click " + strip + "Dye0\nwait 0.3\nexpect-sprite Canvas/Character/Fusta " + skirt + "\nclick " + strip +
         "Dye2\nwait 0.3\nclick " + strip + "Dye0\nwait 0.3\nclick " + strip + "Dye2\nwait 0.3\nexpect-sprite " +
         "Canvas/Character/Fusta " + dyed);
    EXPECT_EQ(rt::recolourCount() - made, 1u);
}

TEST_F(DyePlay, TheDressersShowADyeSetFromElsewhereAndTheStripFollowsThePage) {
    // A dye stored for an item before it is worn shows when it is put on, and one set while it
    // is worn (as undo or a saved look would) shows at once, in the layer and the strip.
    game::Dyes::set(1, "bluza", 2, 4);
    play(
        "expect-active Canvas/Wardrobe/Dyes/Strip\nclick Canvas/Wardrobe/ArrowRight\nwait 0.8\n"
        "expect-inactive Canvas/Wardrobe/Dyes/Strip");  // makeup keeps its own colours
    for (int i = 0; i < 3; ++i) play("click Canvas/Wardrobe/ArrowRight\nwait 0.8");
    play("expect-sprite Canvas/Wardrobe/PageBlouses/PanelBluze/Item2/Thumb " +
         rt::recolouredKey("Sprites/Thumbs/Bluza/E-bluza2", game::dyes::shift(4)) +
         "\nexpect-inactive Canvas/Wardrobe/Dyes/Strip");
    play("click Canvas/Wardrobe/PageBlouses/PanelBluze/Item2\nwait 0.3\nexpect-sprite Canvas/Character/Bluza " +
         rt::recolouredKey("Sprites/Personaj/Bluza/E-bluza2", game::dyes::shift(4)) +
         "\nexpect-active Canvas/Wardrobe/Dyes/Strip\n" + "expect-outline Canvas/Wardrobe/Dyes/Strip/Dye4 on");
    game::Dyes::set(1, "bluza", 2, 1);
    play("frames 1\nexpect-sprite Canvas/Character/Bluza " +
         rt::recolouredKey("Sprites/Personaj/Bluza/E-bluza2", game::dyes::shift(1)) +
         "\nexpect-outline Canvas/Wardrobe/Dyes/Strip/Dye1 on\nexpect-outline Canvas/Wardrobe/Dyes/Strip/Dye4 off");
    // A corset takes the blouse off: on the corset page the strip is for the corset.
    play(
        "click Canvas/Wardrobe/ArrowRight\nwait 0.8\nexpect-inactive Canvas/Wardrobe/Dyes/Strip\n"
        "click Canvas/Wardrobe/PageCorsets/PanelCorset/Item1\nwait 0.3\nclick Canvas/Wardrobe/Dyes/Strip/Dye3\nwait "
        "0.3\n"
        "expect-sprite Canvas/Character/Corset " +
        rt::recolouredKey("Sprites/Personaj/Bluza/E-corset1", game::dyes::shift(3)));
    EXPECT_EQ(game::Dyes::of(1, "bluza", 2), 1) << "the blouse keeps its dye while off";
}

}  // namespace
