// The accessory panel: necklaces at children 0-5, earrings N at child N + 5, and the
// class-wide selections shared by both characters' panels.
#include <gtest/gtest.h>

#include "game/outfit/selected_items_accesorii.h"
#include "outfit_fixture.h"

namespace {

using game::PersonajID;
using game::PersonajID2;
using game::SelectedItemsAccesorii;

class AccessoryTest : public outfit_test::OutfitTest {
protected:
    const std::string C = "Canvas/Character/";
    const std::string P = "Canvas/PanelAccesorii";
    SelectedItemsAccesorii& acc() { return obj(P).require<SelectedItemsAccesorii>(); }
};

TEST_F(AccessoryTest, NecklaceOnSwitchedAndOff) {
    open("Dress1");
    g.click(P + "/Necklace2");
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID1, 2);
    EXPECT_EQ(highlighted(P), std::vector<int>{1});
    EXPECT_TRUE(active(C + "Colier"));
    EXPECT_EQ(sprite(C + "Colier"), "Sprites/Personaj/Accesorii/E-colier2");

    PersonajID::IDcolier = 9;  // a switch leaves the outfit to the change operation
    acc().SetSelectedId1(4);
    EXPECT_EQ(highlighted(P), std::vector<int>{3});
    EXPECT_TRUE(active(C + "Colier"));
    EXPECT_EQ(PersonajID::IDcolier, 9);

    g.click(P + "/Necklace4");
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID1, 0);
    EXPECT_TRUE(highlighted(P).empty());
    EXPECT_EQ(PersonajID::IDcolier, 0);
    EXPECT_FALSE(active(C + "Colier"));
    EXPECT_TRUE(g.log.lines().empty());  // the accessory panel writes no log lines
}

TEST_F(AccessoryTest, EarringsSitSixChildrenOn) {
    open("Dress1");
    struct Step {
        const char* button;
        int selected;
        std::vector<int> lit;
        int worn;
        bool shown;
    };
    const Step steps[] = {
        {"Earrings1", 1, {6}, 1, true},  // select
        {"Earrings3", 3, {8}, 3, true},  // switch
        {"Earrings3", 0, {}, 0, false},  // deselect clears the slot
        {"Earrings4", 4, {9}, 4, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        g.click(P + "/" + s.button);
        EXPECT_EQ(SelectedItemsAccesorii::SelectedID2, s.selected);
        EXPECT_EQ(highlighted(P), s.lit);
        EXPECT_EQ(PersonajID::IDcercei, s.worn);
        EXPECT_EQ(active(C + "Cercei"), s.shown);
    }
    EXPECT_EQ(sprite(C + "Cercei"), "Sprites/Personaj/Accesorii/E-cercei4");
}

TEST_F(AccessoryTest, StartPicksUpWornItemsAndKeepsTheOtherSelection) {
    SelectedItemsAccesorii::SelectedID2 = 3;
    PersonajID::IDcolier = 5;
    open("Dress1");
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID1, 5);
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID2, 3);
    EXPECT_EQ(highlighted(P), std::vector<int>{4});
}

// The main character wore necklace 3 and earrings 2; the second character wears none. The
// shared selections make its first click on those numbers a deselect.
TEST_F(AccessoryTest, SelectionsAreSharedAcrossTheTwoCharacters) {
    open("Dress1");
    g.click(P + "/Necklace3");
    g.click(P + "/Earrings2");
    ASSERT_EQ(PersonajID::IDcolier, 3);
    open("Dress2");
    const std::string P2 = "Canvas/PanelAccesorii2", C2 = "Canvas/Character2/";
    EXPECT_TRUE(highlighted(P2).empty());

    g.click(P2 + "/Necklace3");
    EXPECT_EQ(PersonajID2::IDcolier, 0);
    EXPECT_FALSE(active(C2 + "Colier"));
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID1, 0);
    g.click(P2 + "/Necklace3");
    EXPECT_EQ(PersonajID2::IDcolier, 3);
    EXPECT_TRUE(active(C2 + "Colier"));
    EXPECT_EQ(highlighted(P2), std::vector<int>{2});

    g.click(P2 + "/Earrings2");
    EXPECT_EQ(PersonajID2::IDcercei, 0);
    // The panel hid the layer; the second dresser's UpdateCercei shows it again, empty.
    EXPECT_TRUE(active(C2 + "Cercei"));
    EXPECT_EQ(sprite(C2 + "Cercei"), "none");
    g.click(P2 + "/Earrings1");  // another number works at once
    EXPECT_EQ(PersonajID2::IDcercei, 1);
    EXPECT_TRUE(active(C2 + "Cercei"));

    // The second character's panel never clears the main outfit.
    EXPECT_EQ(PersonajID::IDcolier, 3);
    EXPECT_EQ(PersonajID::IDcercei, 2);
}

TEST_F(AccessoryTest, SecondCharacterPanelPicksUpItsOwnOutfit) {
    PersonajID::IDcolier = 2;
    PersonajID2::IDcercei = 4;
    open("Dress2");
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID2, 4);
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID1, 0);
    EXPECT_EQ(highlighted("Canvas/PanelAccesorii2"), std::vector<int>{9});
}

TEST_F(AccessoryTest, NumbersWithoutAChildAreErrors) {
    open("Dress1");
    EXPECT_THROW(acc().SetSelectedId2(5), rt::IndexError);  // earrings 5 would be child 10
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID2, 5);  // set before the child was asked for
    EXPECT_THROW(acc().SetSelectedId1(0), rt::IndexError);  // 0 equals the empty selection: deselect, child -1
    EXPECT_EQ(SelectedItemsAccesorii::SelectedID1, 0);
    acc().SetSelectedId1(7);  // a necklace number above 6 runs into the earrings
    EXPECT_EQ(highlighted(P), std::vector<int>{6});
}

}  // namespace
