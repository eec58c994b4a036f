// Hairstyle panels of both characters: the toggling selection, the highlight-only selection,
// the class-wide memory that outlives a new game, and the extension buttons.
#include <gtest/gtest.h>

#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/select_items_cuafuri2.h"
#include "outfit_fixture.h"

namespace {

using game::PersonajID;
using game::PersonajID2;
using game::SelectItemCoafuri;
using game::SelectItemsCuafuri2;

class HairPanelTest : public outfit_test::OutfitTest {
protected:
    const std::string C = "Canvas/Character/";
    const std::string P = "Canvas/PanelCoafuri";
    SelectItemCoafuri& hair() { return obj(P).require<SelectItemCoafuri>(); }
};

TEST_F(HairPanelTest, ToggleOnAndOff) {
    open("Dress1");
    g.click(P + "/Item3");
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 3);
    EXPECT_EQ(PersonajID::IDcoafura, 3);
    EXPECT_EQ(highlighted(P), std::vector<int>{2});
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura3");
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID:3 SelectedID1:0"});

    g.log.clear();
    g.click(P + "/Item3");
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 0);
    EXPECT_EQ(PersonajID::IDcoafura, 0);
    EXPECT_TRUE(highlighted(P).empty());
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    EXPECT_TRUE(active(C + "Coafura"));
    EXPECT_FALSE(active(C + "ExtensiiF"));
    EXPECT_FALSE(active(C + "ExtensiiS"));
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID:3 SelectedID1:3"});
}

TEST_F(HairPanelTest, SwitchMovesTheHighlightAndDropsTheExtensions) {
    open("Dress1");
    g.click(P + "/Item3");
    g.click("Canvas/Extensions/FrontOn");
    ASSERT_TRUE(PersonajID::IDcoafuraEF);
    ASSERT_TRUE(active(C + "ExtensiiF"));
    EXPECT_EQ(sprite(C + "ExtensiiF"), "Sprites/Personaj/Coafura/E-extensii-fata_coafura3");
    g.log.clear();

    g.click(P + "/Item4");
    EXPECT_EQ(highlighted(P), std::vector<int>{3});
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 4);
    EXPECT_FALSE(PersonajID::IDcoafuraEF);
    EXPECT_FALSE(PersonajID::IDcoafuraES);
    EXPECT_FALSE(active(C + "ExtensiiF"));
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura4");
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID:4 SelectedID1:3"});
    EXPECT_FALSE(PersonajID2::IDcoafuraEF);
}

TEST_F(HairPanelTest, SelectInAnEmptyPanelKeepsTheExtensionsAsTheChangeLeftThem) {
    open("Dress1");
    g.click("Canvas/Extensions/BackOn");  // on the default hairstyle; sets Extensii
    EXPECT_TRUE(PersonajID::Extensii);
    EXPECT_TRUE(active(C + "ExtensiiS"));
    EXPECT_EQ(sprite(C + "ExtensiiS"), "none");  // the default hairstyle has no extension sprite
    g.click(P + "/Item2");
    EXPECT_TRUE(PersonajID::IDcoafuraES);
    EXPECT_TRUE(active(C + "ExtensiiS"));
    EXPECT_EQ(sprite(C + "ExtensiiS"), "Sprites/Personaj/Coafura/E-extensii-spate_coafura2");
    g.click("Canvas/Extensions/BackOff");
    EXPECT_FALSE(PersonajID::IDcoafuraES);
    EXPECT_FALSE(active(C + "ExtensiiS"));
}

TEST_F(HairPanelTest, ExtensionsDroppedByAHairstyleChangeUntilOneIsTouched) {
    open("Dress1");
    PersonajID::IDcoafuraEF = true;  // not through a button: Extensii stays false
    g.click(P + "/Item1");
    EXPECT_FALSE(PersonajID::IDcoafuraEF);
    EXPECT_FALSE(active(C + "ExtensiiF"));
}

TEST_F(HairPanelTest, MissingHairstyleSpriteFallsBackToTheDefault) {
    open("Dress1");
    g.click(P + "/Item5");  // the fixture has no hairstyle 5
    EXPECT_EQ(PersonajID::IDcoafura, 5);
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    g.click("Canvas/Extensions/FrontOn");
    EXPECT_TRUE(active(C + "ExtensiiF"));
    EXPECT_EQ(sprite(C + "ExtensiiF"), "none");  // no fallback for extensions
}

// The selection is class-wide and the main-menu reset does not touch it: in a new game the
// first click on the remembered hairstyle takes it off, the second one wears it.
TEST_F(HairPanelTest, RememberedSelectionAfterANewGame) {
    open("Dress1");
    g.click(P + "/Item2");
    ASSERT_EQ(SelectItemCoafuri::SelectedID1, 2);
    PersonajID::ResetOutfit();
    PersonajID2::ResetOutfit();
    open("Dress1");
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 2);
    EXPECT_TRUE(highlighted(P).empty());

    g.click(P + "/Item2");
    EXPECT_EQ(PersonajID::IDcoafura, 0);
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 0);
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    EXPECT_TRUE(highlighted(P).empty());
    g.click(P + "/Item2");
    EXPECT_EQ(PersonajID::IDcoafura, 2);
    EXPECT_EQ(highlighted(P), std::vector<int>{1});

    // Any other hairstyle works at once.
    PersonajID::ResetOutfit();
    open("Dress1");
    g.click(P + "/Item4");
    EXPECT_EQ(PersonajID::IDcoafura, 4);
    EXPECT_EQ(highlighted(P), std::vector<int>{3});
}

TEST_F(HairPanelTest, StartPicksUpAWornHairstyleOnly) {
    SelectItemCoafuri::SelectedID1 = 4;
    PersonajID::IDcoafura = 0;
    open("Dress1");
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 4);
    EXPECT_TRUE(highlighted(P).empty());
    PersonajID::IDcoafura = 2;
    open("Dress1");
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 2);
    EXPECT_EQ(highlighted(P), std::vector<int>{1});
}

TEST_F(HairPanelTest, HighlightOnlySelection) {
    open("Dress1");
    struct Step {
        int id;
        std::vector<int> lit;
        const char* line;
    };
    // SetSelectedId1 never writes the outfit; a repeated number keeps its highlight.
    const Step steps[] = {
        {2, {1}, "ID:2 SelectedID1:0"}, {2, {1}, "ID:2 SelectedID1:2"}, {5, {4}, "ID:5 SelectedID1:2"}};
    for (const auto& s : steps) {
        g.log.clear();
        hair().SetSelectedId1(s.id);
        EXPECT_EQ(highlighted(P), s.lit) << s.id;
        EXPECT_EQ(g.log.lines(), std::vector<std::string>{s.line});
    }
    EXPECT_EQ(PersonajID::IDcoafura, 0);
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 5);

    // 0 asks for child -1: the log line, the old highlight off and the new number stay.
    g.log.clear();
    EXPECT_THROW(hair().SetSelectedId1(0), rt::IndexError);
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID:0 SelectedID1:5"});
    EXPECT_TRUE(highlighted(P).empty());
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 0);
}

// --- second character ----------------------------------------------------------------------

class HairPanel2Test : public outfit_test::OutfitTest {
protected:
    const std::string C = "Canvas/Character2/";
    const std::string P = "Canvas/PanelCoafuri2";
};

TEST_F(HairPanel2Test, TogglesTheSecondOutfitOnly) {
    PersonajID::IDcoafura = 3;
    PersonajID::IDcoafuraEF = true;
    SelectItemCoafuri::SelectedID1 = 3;
    open("Dress2");
    g.click(P + "/Item1");
    g.click("Canvas/Extensions2/FrontOn");
    g.click(P + "/Item2");  // switch drops the second character's extension
    EXPECT_EQ(PersonajID2::IDcoafura, 2);
    EXPECT_FALSE(PersonajID2::IDcoafuraEF);
    EXPECT_EQ(SelectItemsCuafuri2::SelectedID1, 2);
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura2");
    g.click(P + "/Item2");
    EXPECT_EQ(PersonajID2::IDcoafura, 0);
    EXPECT_EQ(sprite(C + "Coafura"), "Sprites/Personaj/Coafura/E-coafura0");
    // The main character and its panel memory are untouched.
    EXPECT_EQ(PersonajID::IDcoafura, 3);
    EXPECT_TRUE(PersonajID::IDcoafuraEF);
    EXPECT_EQ(SelectItemCoafuri::SelectedID1, 3);
}

TEST_F(HairPanel2Test, ExtensionsOfTheSecondCharacterDrawOnItsLayers) {
    open("Dress2");
    g.click(P + "/Item4");
    g.click("Canvas/Extensions2/FrontOn");
    g.click("Canvas/Extensions2/BackOn");
    EXPECT_EQ(sprite(C + "ExtensiiF"), "Sprites/Personaj/Coafura/E-extensii-fata_coafura4");
    EXPECT_EQ(sprite(C + "ExtensiiS"), "Sprites/Personaj/Coafura/E-extensii-spate_coafura4");
    g.click(P + "/Item3");  // extensions were touched: ChangeCuafuraID keeps them, the switch drops them
    EXPECT_FALSE(PersonajID2::IDcoafuraEF);
    EXPECT_FALSE(PersonajID2::IDcoafuraES);
    EXPECT_TRUE(PersonajID2::Extensii);
    EXPECT_FALSE(PersonajID::Extensii);
}

}  // namespace
