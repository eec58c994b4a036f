// Clothing panels: select, switch, deselect, and the skirt/overlay rules, through clicks.
#include <gtest/gtest.h>

#include "game/outfit/select_iteme.h"
#include "outfit_fixture.h"

namespace {

using game::PersonajID;
using game::PersonajID2;

class SelectItemeTest : public outfit_test::OutfitTest {
protected:
    const std::string C = "Canvas/Character/";
    // Finds the panel even while it is inactive, which the tests with a panel out of view rely on.
    game::SelectIteme& panel(const std::string& name) { return obj("Canvas/" + name).require<game::SelectIteme>(); }
};

TEST_F(SelectItemeTest, SkirtOnSwitchedAndOff) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item3");
    EXPECT_EQ(PersonajID::IDfusta, 3);
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 3);
    // Highlights are child positions counted from zero, so item 3 shows up as 2.
    EXPECT_EQ(highlighted("Canvas/PanelFuste"), std::vector<int>{2});
    EXPECT_TRUE(active(C + "Fusta"));
    EXPECT_EQ(sprite(C + "Fusta"), "Sprites/Personaj/Fusta/E-fusta3");
    // The second number is the skirt slot after the click, not the clicked item: 3 here, 4 after
    // the switch and 0 once the skirt is off.
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID 3 IdRecent 3"});

    g.log.clear();
    g.click("Canvas/PanelFuste/Item4");  // switch: the highlight moves, the layer stays
    EXPECT_EQ(highlighted("Canvas/PanelFuste"), std::vector<int>{3});
    EXPECT_TRUE(active(C + "Fusta"));
    EXPECT_EQ(sprite(C + "Fusta"), "Sprites/Personaj/Fusta/E-fusta4");
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID 4 IdRecent 4"});

    g.log.clear();
    g.click("Canvas/PanelFuste/Item4");  // the same item again takes it off
    EXPECT_EQ(PersonajID::IDfusta, 0);
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 0);
    EXPECT_TRUE(highlighted("Canvas/PanelFuste").empty());
    EXPECT_FALSE(active(C + "Fusta"));
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID 4 IdRecent 0"});
}

TEST_F(SelectItemeTest, SwitchDoesNotWriteTheOutfit) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item3");
    PersonajID::IDfusta = 9;  // only the change operation writes the slot on a switch
    // Calling the panel directly skips the item's change operation. The panel still holds 3 from
    // the click, so 1 is handled as a switch.
    panel("PanelFuste").SetSelectedId1(1);
    EXPECT_EQ(PersonajID::IDfusta, 9);
    EXPECT_EQ(highlighted("Canvas/PanelFuste"), std::vector<int>{0});
    // The 9 comes from the slot, which shows that the line reports the worn skirt rather than the
    // new selection.
    EXPECT_EQ(g.log.lines().back(), "ID 1 IdRecent 9");
}

// Every clothing panel clears its own slot when its item is clicked a second time.
TEST_F(SelectItemeTest, SecondClickClearsTheSlotOfEachPanel) {
    struct Case {
        const char* panel;
        const char* layer;
        int* field;
    };
    const Case cases[] = {
        {"PanelMakeup", "Makeup", &PersonajID::IDmakeup},    {"PanelFuste", "Fusta", &PersonajID::IDfusta},
        {"PanelBluze", "Bluza", &PersonajID::IDbluza},       {"PanelCorset", "Corset", &PersonajID::IDcorset},
        {"PanelJachete", "Jacheta", &PersonajID::IDjacheta}, {"PanelHuse", "Husa", &PersonajID::IDhusa},
    };
    // The scene is opened once for all cases, so their order matters a little: the skirt is
    // already off again when the overlay case runs, and that click therefore puts on skirt 1,
    // which stays on afterwards.
    open("Dress1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        const std::string item = std::string("Canvas/") + c.panel + "/Item2";
        g.click(item);
        EXPECT_EQ(*c.field, 2);
        EXPECT_TRUE(active(C + c.layer));
        EXPECT_TRUE(outlined(item));
        g.click(item);
        EXPECT_EQ(*c.field, 0);
        EXPECT_FALSE(active(C + c.layer));
        EXPECT_FALSE(outlined(item));
    }
}

TEST_F(SelectItemeTest, OverlayWithoutASkirtPutsOnSkirtOne) {
    open("Dress1");
    g.click("Canvas/PanelHuse/Item2");
    EXPECT_EQ(PersonajID::IDhusa, 2);
    EXPECT_EQ(PersonajID::IDfusta, 1);
    EXPECT_TRUE(active(C + "Fusta"));
    EXPECT_EQ(sprite(C + "Fusta"), "Sprites/Personaj/Fusta/E-fusta1");
    // The skirt panel takes skirt 1 as its own selection, highlight included, so panel and outfit
    // agree although nobody clicked there.
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 1);
    EXPECT_EQ(highlighted("Canvas/PanelFuste"), std::vector<int>{0});
    EXPECT_EQ(panel("PanelHuse").SelectedID1, 2);
    EXPECT_EQ(highlighted("Canvas/PanelHuse"), std::vector<int>{1});
    EXPECT_TRUE(active(C + "Husa"));
    EXPECT_EQ(sprite(C + "Husa"), "Sprites/Personaj/Fusta/E-husa2");
    // The skirt panel's nested line comes first.
    EXPECT_EQ(g.log.lines(), (std::vector<std::string>{"ID 1 IdRecent 1", "ID 2 IdRecent 1"}));
}

TEST_F(SelectItemeTest, OverlayOverAWornSkirtLeavesTheSkirtAlone) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item4");
    g.log.clear();
    g.click("Canvas/PanelHuse/Item2");
    EXPECT_EQ(PersonajID::IDfusta, 4);
    EXPECT_EQ(sprite(C + "Fusta"), "Sprites/Personaj/Fusta/E-fusta4");
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 4);
    EXPECT_EQ(highlighted("Canvas/PanelFuste"), std::vector<int>{3});
    // A single line, because with skirt 4 worn there is no nested call to the skirt panel.
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID 2 IdRecent 4"});
}

TEST_F(SelectItemeTest, SkirtTakenOffUnderAnOverlayTakesTheOverlayToo) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item4");
    g.click("Canvas/PanelHuse/Item2");
    // Makes sure the back part is showing first; otherwise the check that it gets hidden would
    // prove nothing.
    ASSERT_TRUE(active(C + "HusaE"));
    g.log.clear();

    g.click("Canvas/PanelFuste/Item4");
    EXPECT_EQ(PersonajID::IDhusa, 0);
    EXPECT_EQ(PersonajID::IDfusta, 0);
    // The skirt panel clears the overlay panel's highlight and selection as well as the slot. If
    // the selection stayed at 2, the next click on overlay 2 would count as a deselect.
    EXPECT_TRUE(highlighted("Canvas/PanelHuse").empty());
    EXPECT_EQ(panel("PanelHuse").SelectedID1, 0);
    EXPECT_FALSE(active(C + "Husa"));
    EXPECT_FALSE(active(C + "HusaE"));
    EXPECT_FALSE(active(C + "Fusta"));
    EXPECT_TRUE(highlighted("Canvas/PanelFuste").empty());
    // Clearing the overlay panel this way adds no log line of its own.
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID 4 IdRecent 0"});

    // With the overlay panel's selection cleared, the next overlay click is a plain select
    // that puts skirt 1 back on.
    g.click("Canvas/PanelHuse/Item2");
    EXPECT_EQ(PersonajID::IDhusa, 2);
    EXPECT_EQ(PersonajID::IDfusta, 1);
}

TEST_F(SelectItemeTest, OverlayTakenOffHidesHusaEAndKeepsTheSkirt) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item3");
    g.click("Canvas/PanelHuse/Item1");
    // Overlay 1 has a back part, so this run covers the path where HusaE is found and hidden.
    ASSERT_TRUE(active(C + "HusaE"));
    g.log.clear();
    g.click("Canvas/PanelHuse/Item1");
    EXPECT_EQ(PersonajID::IDhusa, 0);
    EXPECT_FALSE(active(C + "HusaE"));
    EXPECT_FALSE(active(C + "Husa"));
    EXPECT_EQ(PersonajID::IDfusta, 3);
    EXPECT_TRUE(active(C + "Fusta"));
    EXPECT_EQ(g.log.lines(), std::vector<std::string>{"ID 1 IdRecent 3"});
}

TEST_F(SelectItemeTest, OverlayTakenOffWithoutHusaELogsAndGoesOn) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item3");
    g.click("Canvas/PanelHuse/Item5");  // overlay 5 has no back part: HusaE is hidden
    ASSERT_FALSE(active(C + "HusaE"));
    g.log.clear();
    g.click("Canvas/PanelHuse/Item5");
    EXPECT_EQ(PersonajID::IDhusa, 0);
    EXPECT_FALSE(active(C + "Husa"));
    EXPECT_EQ(panel("PanelHuse").SelectedID1, 0);
    auto lines = g.log.lines();
    ASSERT_EQ(lines.size(), 2u);
    // The lookup sees active objects only, so a hidden HusaE is reported as missing. The deselect
    // carries on after that and still writes its usual line.
    EXPECT_EQ(lines[0], "missing object: No active object named \"HusaE\" was found.");
    EXPECT_EQ(lines[1], "ID 5 IdRecent 3");
}

TEST_F(SelectItemeTest, DefaultSkirtWithTheSkirtPanelOutOfView) {
    open("Dress1");
    // Deactivated after the scene has opened, so the overlay click cannot find the skirt panel by
    // an active lookup.
    obj("Canvas/PanelFuste").setActive(false);
    g.click("Canvas/PanelHuse/Item3");
    // Skirt 1 is on, but the skirt panel is not told and the overlay call ends there.
    EXPECT_EQ(PersonajID::IDfusta, 1);
    EXPECT_TRUE(active(C + "Fusta"));
    EXPECT_EQ(sprite(C + "Fusta"), "Sprites/Personaj/Fusta/E-fusta1");
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 0);
    // The overlay panel has already recorded item 3 when the call ends, so its selection is ahead
    // of what the character shows.
    EXPECT_EQ(panel("PanelHuse").SelectedID1, 3);
    EXPECT_FALSE(active(C + "Husa"));  // neither the tail nor the dresser ran
    EXPECT_EQ(errorLines(), 1u);
    // This line would come at the end of the overlay call, so its absence shows that the call
    // stopped early.
    EXPECT_FALSE(g.log.contains("ID 3 IdRecent 1"));
}

TEST_F(SelectItemeTest, SkirtOffWithTheOverlayPanelOutOfView) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item2");
    g.click("Canvas/PanelHuse/Item1");
    obj("Canvas/PanelHuse").setActive(false);
    g.log.clear();
    g.click("Canvas/PanelFuste/Item2");
    // The highlight is already off, but the skirt and the overlay both stay worn.
    EXPECT_TRUE(highlighted("Canvas/PanelFuste").empty());
    // The call ends before the selection is reset, so the panel still remembers 2 with nothing
    // highlighted.
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 2);
    EXPECT_EQ(PersonajID::IDhusa, 1);
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_FALSE(g.log.contains("ID 2 IdRecent 0"));
}

TEST_F(SelectItemeTest, MissingChildIsAnErrorAfterTheStepsBeforeIt) {
    open("Dress1");
    g.click("Canvas/PanelFuste/Item2");
    g.log.clear();
    // A selection other than 0 and 9 makes the next call take the switch path.
    panel("PanelFuste").SelectedID1 = 2;
    // Item numbers start at 1 and children at 0, so 9 asks for child 8, which this panel does not
    // have.
    EXPECT_THROW(panel("PanelFuste").SetSelectedId1(9), rt::IndexError);
    EXPECT_EQ(panel("PanelFuste").SelectedID1, 9);  // switch steps 1 and 2 ran
    EXPECT_TRUE(highlighted("Canvas/PanelFuste").empty());
    // The log line is written after the new highlight, so the throw leaves the log empty.
    EXPECT_TRUE(g.log.lines().empty());
    // Clearing with 0 on an empty panel is the deselect: the slot is cleared, then child -1.
    PersonajID::IDbluza = 3;
    // The panel's selection is 0 too, so the argument matches it and counts as a repeated click.
    EXPECT_THROW(panel("PanelBluze").SetSelectedId1(0), rt::IndexError);
    EXPECT_EQ(PersonajID::IDbluza, 0);
}

TEST_F(SelectItemeTest, StartPicksUpTheWornItem) {
    // The slots have to be filled before the scene opens, because the panels read them on start.
    PersonajID::IDbluza = 2;
    PersonajID::IDhusa = 4;
    PersonajID::IDfusta = 1;
    open("Dress1");
    EXPECT_EQ(panel("PanelBluze").SelectedID1, 2);
    EXPECT_EQ(highlighted("Canvas/PanelBluze"), std::vector<int>{1});
    EXPECT_EQ(highlighted("Canvas/PanelHuse"), std::vector<int>{3});
    EXPECT_EQ(highlighted("Canvas/PanelFuste"), std::vector<int>{0});
    // An empty slot leaves its panel without a highlight and with selection 0.
    EXPECT_TRUE(highlighted("Canvas/PanelCorset").empty());
    EXPECT_EQ(panel("PanelCorset").SelectedID1, 0);
}

TEST_F(SelectItemeTest, UnknownPanelNameHighlightsButNeverClearsTheOutfit) {
    open("Dress1");
    // The panel's object name decides which slot a deselect clears, so renaming a panel cuts it
    // off from the outfit.
    obj("Canvas/PanelMakeup").setName("PanelOther");
    g.click("Canvas/PanelOther/Item1");
    g.click("Canvas/PanelOther/Item1");
    // The first click stored 1 through the item's change operation. The second removes the
    // highlight and hides the layer, but no slot matches the name, so the 1 stays.
    EXPECT_EQ(PersonajID::IDmakeup, 1);
    EXPECT_TRUE(highlighted("Canvas/PanelOther").empty());
    EXPECT_FALSE(active(C + "Makeup"));
}

// --- second character ----------------------------------------------------------------------

TEST_F(SelectItemeTest, SecondCharacterPanelsClearOnlyTheirOwnOutfit) {
    // Different values in the main outfit make any mix-up visible: they must be neither
    // highlighted on start nor cleared by the clicks below.
    PersonajID::IDmakeup = 3;
    PersonajID::IDjacheta = 2;
    open("Dress2");
    EXPECT_TRUE(highlighted("Canvas/PanelMakeup").empty());  // the main outfit is not picked up
    g.click("Canvas/PanelMakeup/Item2");
    EXPECT_EQ(PersonajID2::IDmakeup, 2);
    g.click("Canvas/PanelMakeup/Item2");
    EXPECT_EQ(PersonajID2::IDmakeup, 0);
    EXPECT_EQ(PersonajID::IDmakeup, 3);
    EXPECT_FALSE(active("Canvas/Character2/Makeup"));

    g.click("Canvas/PanelJachete/Item3");
    EXPECT_EQ(PersonajID2::IDjacheta, 3);
    // For the second character the jacket slot is drawn on the Rochie layer with the matching
    // rochie sprite.
    EXPECT_EQ(sprite("Canvas/Character2/Rochie"), "Sprites/Personaj/Rochie/E-rochie3");
    g.click("Canvas/PanelJachete/Item3");
    EXPECT_EQ(PersonajID2::IDjacheta, 0);
    EXPECT_EQ(PersonajID::IDjacheta, 2);
    EXPECT_FALSE(active("Canvas/Character2/Rochie"));
}

TEST_F(SelectItemeTest, SecondCharacterPanelsPickUpTheirOwnOutfitOnStart) {
    PersonajID2::IDjacheta = 2;
    PersonajID2::IDmakeup = 1;
    // A panel reading the wrong class would highlight child 2 for this 3 instead of child 0 for
    // the second character's 1.
    PersonajID::IDmakeup = 3;
    open("Dress2");
    EXPECT_EQ(highlighted("Canvas/PanelJachete"), std::vector<int>{1});
    EXPECT_EQ(highlighted("Canvas/PanelMakeup"), std::vector<int>{0});
}

}  // namespace
