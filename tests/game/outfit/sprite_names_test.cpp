/*
 * The sprite naming helpers are checked here on two levels: as plain functions that build a path
 * or answer whether an overlay has a back part, and through drawHair on the layers of an open
 * scene. The hair tests share a fixture that opens Dress1 first and then hands the hairstyle,
 * front and back layers to drawHair in that order. What they read back is the sprite each layer
 * ended up with and whether it is active, which are separate results.
 */
#include <gtest/gtest.h>

#include "game/outfit/sprite_names.h"
#include "outfit_fixture.h"

namespace {

namespace sprites = game::sprites;

TEST(SpriteNames, PrefixFollowedByTheNumberInDecimal) {
    struct Case {
        std::string_view prefix;
        int id;
        const char* path;
    };
    // The number is appended as it is, with no padding and no range check: 12 gives E-fusta12 and
    // -3 gives E-cercei-3. Whether such a sprite exists is not the path's concern.
    const Case cases[] = {
        {sprites::kFusta, 3, "Sprites/Personaj/Fusta/E-fusta3"},
        {sprites::kFusta, 12, "Sprites/Personaj/Fusta/E-fusta12"},
        {sprites::kCoafura, 0, "Sprites/Personaj/Coafura/E-coafura0"},
        {sprites::kExtensiiFata, 5, "Sprites/Personaj/Coafura/E-extensii-fata_coafura5"},
        {sprites::kExtensiiSpate, 2, "Sprites/Personaj/Coafura/E-extensii-spate_coafura2"},
        {sprites::kMakeup, 1, "Sprites/Personaj/Makeup/E-makeup1"},
        {sprites::kHusa, 4, "Sprites/Personaj/Fusta/E-husa4"},
        {sprites::kHusaBack, 6, "Sprites/Personaj/Fusta/E-extensie_husa6"},
        {sprites::kBluza, 8, "Sprites/Personaj/Bluza/E-bluza8"},
        {sprites::kCorset, 2, "Sprites/Personaj/Bluza/E-corset2"},
        {sprites::kJacheta, 6, "Sprites/Personaj/Bluza/E-jacheta6"},
        {sprites::kRochie, 2, "Sprites/Personaj/Rochie/E-rochie2"},
        {sprites::kColier, 10, "Sprites/Personaj/Accesorii/E-colier10"},
        {sprites::kCercei, -3, "Sprites/Personaj/Accesorii/E-cercei-3"},
    };
    for (const auto& c : cases) EXPECT_EQ(sprites::path(c.prefix, c.id), c.path);
    EXPECT_EQ(sprites::kDefaultCoafura, "Sprites/Personaj/Coafura/E-coafura0");
}

TEST(SpriteNames, OnlyOverlaysOneToFourAndSixHaveABackPart) {
    // The range runs past both ends of the overlay numbers, so 0, negatives and 7 to 9 must answer
    // false as well as the gap at 5.
    for (int n = -2; n <= 9; ++n)
        EXPECT_EQ(sprites::hasHusaBack(n), n == 1 || n == 2 || n == 3 || n == 4 || n == 6) << n;
}

class DrawHair : public outfit_test::OutfitTest {
protected:
    void SetUp() override { open("Dress1"); }
    rt::ObjRef layer(const std::string& name) { return rt::ObjRef(obj("Canvas/Character/" + name)); }
    void draw(sprites::Hair h) { sprites::drawHair(layer("Coafura"), layer("ExtensiiF"), layer("ExtensiiS"), h); }
};

TEST_F(DrawHair, MissingHairstyleFallsBackToTheDefaultButExtensionsDoNot) {
    // Hidden beforehand, so the active check below proves that drawHair shows the hairstyle layer
    // itself.
    obj("Canvas/Character/Coafura").setActive(false);
    draw({9, true, true});  // no hairstyle 9 and no extensions for it
    EXPECT_EQ(sprite("Canvas/Character/Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    EXPECT_TRUE(active("Canvas/Character/Coafura"));
    // A missing extension sprite empties the layer, but the flag is on, so the layer is still
    // shown.
    EXPECT_EQ(sprite("Canvas/Character/ExtensiiF"), "none");
    EXPECT_TRUE(active("Canvas/Character/ExtensiiF"));
    EXPECT_EQ(sprite("Canvas/Character/ExtensiiS"), "none");
    EXPECT_TRUE(active("Canvas/Character/ExtensiiS"));
}

TEST_F(DrawHair, ExtensionsFollowTheHairstyleNumberAndHideByTheirFlags) {
    draw({3, true, false});
    EXPECT_EQ(sprite("Canvas/Character/Coafura"), "Sprites/Personaj/Coafura/E-coafura3");
    EXPECT_EQ(sprite("Canvas/Character/ExtensiiF"), "Sprites/Personaj/Coafura/E-extensii-fata_coafura3");
    EXPECT_FALSE(active("Canvas/Character/ExtensiiS"));
    draw({2, false, true});
    EXPECT_FALSE(active("Canvas/Character/ExtensiiF"));
    EXPECT_EQ(sprite("Canvas/Character/ExtensiiS"), "Sprites/Personaj/Coafura/E-extensii-spate_coafura2");
}

TEST_F(DrawHair, AnUnsetLayerEndsTheDrawingWhereItIsNeeded) {
    // The front flag is false, yet the unset front layer still throws: the layer is needed even
    // when it is only to be hidden.
    EXPECT_THROW(sprites::drawHair(layer("Coafura"), rt::ObjRef(), layer("ExtensiiS"), {2, false, true}),
                 rt::MissingObjectError);
    EXPECT_EQ(sprite("Canvas/Character/Coafura"), "Sprites/Personaj/Coafura/E-coafura2");  // step 1 ran
}

}  // namespace
