// The main character's dresser: start drawing, per-slot drawing, the blouse/corset rule and
// the overlay's back part, driven through the item buttons' real wiring.
#include <gtest/gtest.h>

#include "game/outfit/select_iteme.h"
#include "game/outfit/update_haine.h"
#include "outfit_fixture.h"

namespace {

using game::PersonajID;

class UpdateHaineTest : public outfit_test::OutfitTest {
protected:
    const std::string C = "Canvas/Character/";
    game::UpdateHaine& dresser() { return obj("Canvas/Character").require<game::UpdateHaine>(); }
    game::SelectIteme& panel(const std::string& name) { return obj("Canvas/" + name).require<game::SelectIteme>(); }
};

TEST_F(UpdateHaineTest, StartDrawsTheOutfitChosenInEarlierScenes) {
    PersonajID::IDcoafura = 2;
    PersonajID::IDcoafuraES = true;
    PersonajID::IDmakeup = 1;
    PersonajID::IDfusta = 12;
    PersonajID::IDjacheta = 3;
    PersonajID::IDhusa = 6;
    PersonajID::IDcercei = 3;
    PersonajID::IDcolier = 5;
    open("Dress1");
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura2");
    EXPECT_TRUE(active(C + "ExtensiiS"));
    EXPECT_EQ(sprite(C + "ExtensiiS"), "Sprites/Personaj/Coafura/E-extensii-spate_coafura2");
    EXPECT_FALSE(active(C + "ExtensiiF"));
    EXPECT_EQ(sprite(C + "Makeup"), "Sprites/Personaj/Makeup/E-makeup1");
    EXPECT_EQ(sprite(C + "Fusta"), "Sprites/Personaj/Fusta/E-fusta12");
    EXPECT_EQ(sprite(C + "Jacheta"), "Sprites/Personaj/Bluza/E-jacheta3");
    EXPECT_EQ(sprite(C + "Husa"), "Sprites/Personaj/Fusta/E-husa6");
    EXPECT_TRUE(active(C + "HusaE"));
    EXPECT_EQ(sprite(C + "HusaE"), "Sprites/Personaj/Fusta/E-extensie_husa6");
    EXPECT_EQ(sprite(C + "Colier"), "Sprites/Personaj/Accesorii/E-colier5");
    for (const char* shown : {"Makeup", "Fusta", "Husa", "Jacheta", "Cercei", "Colier"})
        EXPECT_TRUE(active(C + shown)) << shown;
    for (const char* hidden : {"Bluza", "Corset"}) EXPECT_FALSE(active(C + hidden)) << hidden;
    EXPECT_EQ(g.log.count("Cercei3"), 1u);
}

TEST_F(UpdateHaineTest, EmptyOutfitShowsTheDefaultHairstyleOnly) {
    open("Dress1");
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    EXPECT_TRUE(active(C + "Coafura"));
    for (const char* hidden :
         {"ExtensiiS", "ExtensiiF", "Makeup", "Bluza", "Fusta", "Husa", "Corset", "Colier", "Jacheta", "Cercei"})
        EXPECT_FALSE(active(C + hidden)) << hidden;
    EXPECT_TRUE(active(C + "HusaE"));  // the back part is hidden only by drawing an overlay
    EXPECT_TRUE(g.log.lines().empty());
}

TEST_F(UpdateHaineTest, UpdateAllLeavesTheFrontExtensionChildAsTheSceneHadIt) {
    open("Dress1");
    obj(C + "ExtensiiF").setActive(true);
    PersonajID::IDcoafuraEF = false;
    // Child 12 is shown only when the flag is on; UpdateCoafura itself hides ExtensiiF.
    dresser().UpdateAll();
    EXPECT_FALSE(active(C + "ExtensiiF"));
    PersonajID::IDcoafuraEF = true;
    dresser().UpdateAll();
    EXPECT_TRUE(active(C + "ExtensiiF"));
}

TEST_F(UpdateHaineTest, UpdateAllWithBlouseAndCorsetKeepsTheBlouse) {
    open("Dress1");
    PersonajID::IDbluza = 2;
    PersonajID::IDcorset = 1;
    dresser().UpdateAll();
    EXPECT_TRUE(active(C + "Bluza"));
    EXPECT_FALSE(active(C + "Corset"));
    EXPECT_EQ(PersonajID::IDcorset, 0);
    EXPECT_EQ(PersonajID::IDbluza, 2);
}

TEST_F(UpdateHaineTest, UpdateAllWithoutEarringsWritesNothing) {
    PersonajID::IDcercei = 2;
    open("Dress1");
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"Cercei2"});
    g.log.clear();
    PersonajID::IDcercei = 0;
    dresser().UpdateAll();
    EXPECT_TRUE(g.log.lines().empty());
    EXPECT_FALSE(active(C + "Cercei"));
}

// The overlay's back part by number, through the overlay buttons.
TEST_F(UpdateHaineTest, OverlayBackPartOnlyForOverlaysThatHaveOne) {
    PersonajID::IDfusta = 1;  // worn, so the overlay panel puts no default skirt on
    open("Dress1");
    struct Case {
        int overlay;
        bool back;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        g.click("Canvas/PanelHuse/Item" + std::to_string(c.overlay));
        EXPECT_EQ(PersonajID::IDhusa, c.overlay);
        EXPECT_EQ(sprite(C + "Husa"), "Sprites/Personaj/Fusta/E-husa" + std::to_string(c.overlay));
        EXPECT_TRUE(active(C + "Husa"));
        EXPECT_EQ(active(C + "HusaE"), c.back);
        if (c.back) {
            EXPECT_EQ(sprite(C + "HusaE"), "Sprites/Personaj/Fusta/E-extensie_husa" + std::to_string(c.overlay));
        }
    }
    for (int n : {0, 7, -1}) {
        PersonajID::IDhusa = n;
        dresser().UpdateHuse();
        EXPECT_FALSE(active(C + "HusaE")) << n;
    }
}

TEST_F(UpdateHaineTest, PlainSlotsDrawWithoutShowingOrHiding) {
    open("Dress1");
    struct Case {
        void (game::UpdateHaine::*op)();
        int* field;
        const char* layer;
        const char* path;
    };
    const Case cases[] = {
        {&game::UpdateHaine::UpdateMakeup, &PersonajID::IDmakeup, "Makeup", "Sprites/Personaj/Makeup/E-makeup2"},
        {&game::UpdateHaine::UpdateFusta, &PersonajID::IDfusta, "Fusta", "Sprites/Personaj/Fusta/E-fusta2"},
        {&game::UpdateHaine::UpdateJacheta, &PersonajID::IDjacheta, "Jacheta", "Sprites/Personaj/Bluza/E-jacheta2"},
        {&game::UpdateHaine::UpdateColier, &PersonajID::IDcolier, "Colier", "Sprites/Personaj/Accesorii/E-colier2"},
        {&game::UpdateHaine::UpdateCercei, &PersonajID::IDcercei, "Cercei", "Sprites/Personaj/Accesorii/E-cercei2"},
    };
    for (const auto& c : cases) {
        *c.field = 2;
        (dresser().*c.op)();
        EXPECT_EQ(sprite(C + c.layer), c.path);
        EXPECT_FALSE(active(C + c.layer)) << c.layer;
        *c.field = 7;  // no such sprite: the image holds none, no fallback
        (dresser().*c.op)();
        EXPECT_EQ(sprite(C + c.layer), "none") << c.layer;
    }
}

// --- blouse and corset --------------------------------------------------------------------

TEST_F(UpdateHaineTest, BlouseOverCorsetTakesTheCorsetOffEverywhere) {
    open("Dress1");
    g.click("Canvas/PanelCorset/Item2");
    ASSERT_EQ(PersonajID::IDcorset, 2);
    ASSERT_TRUE(active(C + "Corset"));
    g.log.clear();

    g.click("Canvas/PanelBluze/Item1");
    EXPECT_EQ(PersonajID::IDbluza, 1);
    EXPECT_EQ(sprite(C + "Bluza"), "Sprites/Personaj/Bluza/E-bluza1");
    EXPECT_TRUE(active(C + "Bluza"));
    EXPECT_FALSE(active(C + "Corset"));
    EXPECT_EQ(PersonajID::IDcorset, 0);
    EXPECT_TRUE(highlighted("Canvas/PanelCorset").empty());
    EXPECT_EQ(panel("PanelCorset").SelectedID1, 0);
    EXPECT_EQ(highlighted("Canvas/PanelBluze"), std::vector<int>{0});
    // The panel's clear with 0 ends on the missing child -1: one error line, after the
    // blouse panel's own line.
    EXPECT_EQ(errorLines(), 1u);
    auto lines = g.log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ID 1 IdRecent 0");
    EXPECT_NE(lines[1].find("child -1"), std::string::npos) << lines[1];
}

TEST_F(UpdateHaineTest, CorsetOverBlouseTakesTheBlouseOffEverywhere) {
    open("Dress1");
    g.click("Canvas/PanelBluze/Item3");
    ASSERT_EQ(PersonajID::IDbluza, 3);
    g.log.clear();

    g.click("Canvas/PanelCorset/Item1");
    EXPECT_EQ(PersonajID::IDcorset, 1);
    EXPECT_EQ(sprite(C + "Corset"), "Sprites/Personaj/Bluza/E-corset1");
    EXPECT_TRUE(active(C + "Corset"));
    EXPECT_FALSE(active(C + "Bluza"));
    EXPECT_EQ(PersonajID::IDbluza, 0);
    EXPECT_TRUE(highlighted("Canvas/PanelBluze").empty());
    EXPECT_EQ(panel("PanelBluze").SelectedID1, 0);
    EXPECT_EQ(errorLines(), 1u);
}

TEST_F(UpdateHaineTest, CorsetWithoutABlouseStillWritesOneErrorLine) {
    open("Dress1");
    g.click("Canvas/PanelCorset/Item3");
    EXPECT_EQ(PersonajID::IDcorset, 3);
    EXPECT_FALSE(active(C + "Bluza"));
    EXPECT_EQ(PersonajID::IDbluza, 0);
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(g.log.contains("ID 3 IdRecent 0"));
}

// The other garment's panel is a carousel page out of view: the garment still comes off, the
// panel keeps its highlight and selection, and a click on that highlighted item then takes it
// off in the panel, so a second click is needed to wear it again.
TEST_F(UpdateHaineTest, OtherPanelOutOfViewKeepsItsHighlight) {
    struct Case {
        const char* first;  // worn garment's button
        const char* hidden;  // its panel, taken out of view
        const char* second;  // the other garment's button
        int* firstId;
        const char* firstLayer;
    };
    const Case cases[] = {
        {"Canvas/PanelCorset/Item2", "Canvas/PanelCorset", "Canvas/PanelBluze/Item1", &PersonajID::IDcorset, "Corset"},
        {"Canvas/PanelBluze/Item2", "Canvas/PanelBluze", "Canvas/PanelCorset/Item1", &PersonajID::IDbluza, "Bluza"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden);
        PersonajID::ResetOutfit();
        open("Dress1");
        g.click(c.first);
        obj(c.hidden).setActive(false);
        g.log.clear();
        g.click(c.second);
        EXPECT_EQ(*c.firstId, 0);
        EXPECT_FALSE(active(C + c.firstLayer));
        EXPECT_EQ(errorLines(), 1u);
        EXPECT_TRUE(g.log.lines().back().find("No active object named") != std::string::npos) << g.log.lines().back();
        EXPECT_EQ(highlighted(c.hidden), std::vector<int>{1});
        EXPECT_EQ(obj(c.hidden).require<game::SelectIteme>().SelectedID1, 2);

        obj(c.hidden).setActive(true);
        g.click(c.first);  // deselects in the panel; the garment stays off
        EXPECT_EQ(*c.firstId, 0);
        EXPECT_TRUE(highlighted(c.hidden).empty());
        EXPECT_FALSE(active(C + c.firstLayer));
        g.click(c.first);
        EXPECT_EQ(*c.firstId, 2);
        EXPECT_TRUE(active(C + c.firstLayer));
    }
}

TEST_F(UpdateHaineTest, UnsetLayerEndsTheRunningOperationOnly) {
    open("Dress1");
    dresser().Makeup = nullptr;
    g.click("Canvas/PanelMakeup/Item2");  // change and panel ran, the dresser failed
    EXPECT_EQ(PersonajID::IDmakeup, 2);
    EXPECT_TRUE(active(C + "Makeup"));
    EXPECT_EQ(errorLines(), 1u);
    // A failing step of UpdateAll stops the steps after it.
    PersonajID::IDcolier = 1;
    EXPECT_THROW(dresser().UpdateAll(), rt::MissingObjectError);
    EXPECT_FALSE(active(C + "Colier"));
}

TEST_F(UpdateHaineTest, TooFewChildrenIsAnIndexError) {
    open("Dress1");
    PersonajID::IDcercei = 1;
    obj(C + "ExtensiiF").moveUnder(&obj("Canvas"));  // child 12 gone: still fine, not addressed
    obj(C + "Cercei").moveUnder(&obj("Canvas"));  // child 11 gone
    EXPECT_THROW(dresser().UpdateAll(), rt::IndexError);
}

}  // namespace
