// The second character's dresser: its own child indices, the dress sprites and the bare
// earrings log line.
#include <gtest/gtest.h>

#include "game/outfit/update_haine2.h"
#include "outfit_fixture.h"

namespace {

using game::PersonajID;
using game::PersonajID2;

class UpdateHaine2Test : public outfit_test::OutfitTest {
protected:
    const std::string C = "Canvas/Character2/";
    game::UpdateHaine2& dresser() { return obj("Canvas/Character2").require<game::UpdateHaine2>(); }
};

TEST_F(UpdateHaine2Test, StartDrawsTheSecondOutfitWithItsChildIndices) {
    // The outfit is set before the scene opens because the dresser draws it at start; no update is
    // called by hand.
    PersonajID2::IDcoafura = 3;
    PersonajID2::IDcoafuraEF = true;
    PersonajID2::IDmakeup = 2;
    PersonajID2::IDjacheta = 3;
    PersonajID2::IDcercei = 2;
    PersonajID2::IDcolier = 6;
    // The main character gets different numbers on purpose. A dresser reading the wrong outfit
    // would show E-rochie1 and E-cercei4 instead of 3 and 2.
    PersonajID::IDjacheta = 1;
    PersonajID::IDcercei = 4;
    open("Dress2");
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura3");
    EXPECT_TRUE(active(C + "ExtensiiF"));  // child 7
    EXPECT_EQ(sprite(C + "ExtensiiF"), "Sprites/Personaj/Coafura/E-extensii-fata_coafura3");
    EXPECT_FALSE(active(C + "ExtensiiS"));
    EXPECT_EQ(sprite(C + "Rochie"), "Sprites/Personaj/Rochie/E-rochie3");  // a dress, never a jacket
    EXPECT_EQ(sprite(C + "Makeup"), "Sprites/Personaj/Makeup/E-makeup2");
    EXPECT_EQ(sprite(C + "Cercei"), "Sprites/Personaj/Accesorii/E-cercei2");
    EXPECT_EQ(sprite(C + "Colier"), "Sprites/Personaj/Accesorii/E-colier6");
    for (const char* shown : {"Makeup", "Rochie", "Colier", "Cercei", "Spare"}) EXPECT_TRUE(active(C + shown)) << shown;
    // The whole log is compared, so this also proves that no other slot writes a line at start.
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"2"});  // no "Cercei" prefix here
}

TEST_F(UpdateHaine2Test, EmptyOutfitHidesByTheSecondCharactersIndices) {
    open("Dress2");
    for (const char* hidden : {"Makeup", "Rochie", "Colier", "Cercei", "ExtensiiF", "ExtensiiS"})
        EXPECT_FALSE(active(C + hidden)) << hidden;
    EXPECT_TRUE(active(C + "Spare"));  // child 6 is not addressed
    EXPECT_TRUE(active(C + "Coafura"));
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    EXPECT_TRUE(g.log.lines().empty());
}

TEST_F(UpdateHaine2Test, DressAndEarringsShowTheirOwnLayer) {
    open("Dress2");
    // The empty start left the dress layer hidden. Drawing once while it is hidden and once after
    // it is forced on shows that UpdateJacheta changes only the sprite, whichever state it finds.
    PersonajID2::IDjacheta = 0;
    dresser().UpdateJacheta();  // 0: drawn, the layer's state left alone
    EXPECT_FALSE(active(C + "Rochie"));
    obj(C + "Rochie").setActive(true);
    dresser().UpdateJacheta();
    EXPECT_TRUE(active(C + "Rochie"));
    EXPECT_EQ(sprite(C + "Rochie"), "none");

    PersonajID2::IDcercei = 0;
    // Unlike the dress, the earrings layer goes from hidden to shown here without any help from
    // the test.
    dresser().UpdateCercei();  // shown even for 0, with whatever the path ending in 0 loads
    EXPECT_TRUE(active(C + "Cercei"));
    EXPECT_EQ(sprite(C + "Cercei"), "none");
}

TEST_F(UpdateHaine2Test, DressButtonsThroughTheWiring) {
    open("Dress2");
    // One click has to change the second outfit, show the layer and draw it. UpdateJacheta does
    // not show the layer, so the active check below depends on another call in the button's
    // wiring.
    g.click("Canvas/PanelJachete/Item2");
    EXPECT_EQ(PersonajID2::IDjacheta, 2);
    EXPECT_EQ(PersonajID::IDjacheta, 0);
    EXPECT_TRUE(active(C + "Rochie"));
    EXPECT_EQ(sprite(C + "Rochie"), "Sprites/Personaj/Rochie/E-rochie2");
    g.click("Canvas/PanelAccesorii2/Earrings3");
    EXPECT_EQ(PersonajID2::IDcercei, 3);
    EXPECT_EQ(sprite(C + "Cercei"), "Sprites/Personaj/Accesorii/E-cercei3");
    EXPECT_TRUE(active(C + "Cercei"));
}

TEST_F(UpdateHaine2Test, FewerThanNineChildrenIsAnIndexError) {
    open("Dress2");
    PersonajID2::IDcercei = 1;
    // The layer object still exists under the canvas, but the character is now one child short, so
    // UpdateAll fails on a child index and not on an unset layer.
    obj(C + "Cercei").moveUnder(&obj("Canvas"));
    g.log.clear();
    EXPECT_THROW(dresser().UpdateAll(), rt::IndexError);
}

}  // namespace
