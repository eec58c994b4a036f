// The --check rule: every offered item has its sprites, and item buttons are wired in the
// order and at the child index the panels rely on.
#include <gtest/gtest.h>

#include <algorithm>

#include "outfit_fixture.h"

namespace {

using outfit_test::Json;

// Each test runs the loader's scene check and searches the resulting lines for text. Scenes are
// either the fixture's own or built as JSON inside the test, so that a single rule can be broken
// at a time.
class WardrobeCheckTest : public outfit_test::OutfitTest {
protected:
    // The check's lines about wardrobe sprites and wiring (not the loader's thumbnail notes).
    std::vector<std::string> problems(const std::string& scene) {
        std::vector<std::string> out;
        // Any line containing the thumbnail folder is dropped, so the exact counts asserted below
        // cover only the remaining problems.
        for (auto& p : g.loader.checkScene(scene))
            if (p.find("Sprites/Thumbs") == std::string::npos) out.push_back(p);
        return out;
    }
    // This is a plain substring search. Callers include the closing quote of a path where the
    // number matters, so that a search for E-husa1 cannot be satisfied by a line about E-husa12.
    static bool mentions(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    }
};

TEST_F(WardrobeCheckTest, ReportsEachMissingSpriteOfAnOfferedHairstyle) {
    auto p = problems("Dress1");
    // Hairstyle 5 is offered with extension buttons in the scene; the fixture has neither.
    ASSERT_EQ(p.size(), 3u) << ::testing::PrintToString(p);
    // One hairstyle accounts for all three lines: its own sprite, the front extension and the back
    // extension, each under the same number 5.
    EXPECT_TRUE(mentions(p, "missing sprite \"Sprites/Personaj/Coafura/E-coafura5\""));
    EXPECT_TRUE(mentions(p, "missing sprite \"Sprites/Personaj/Coafura/E-extensii-fata_coafura5\""));
    EXPECT_TRUE(mentions(p, "missing sprite \"Sprites/Personaj/Coafura/E-extensii-spate_coafura5\""));
    EXPECT_TRUE(mentions(p, "scenes/Dress1.json: "));
    EXPECT_TRUE(problems("Dress2").empty()) << ::testing::PrintToString(problems("Dress2"));
}

TEST_F(WardrobeCheckTest, SlotRulesDecideWhichSpritesAnItemNeeds) {
    // Items `first`.. of a panel, at their own child indices (spacers before them).
    auto panel = [](const char* name, Json component, const char* prefab, int first, int count) {
        Json children = Json::array();
        // Spacers keep the placement rule satisfied, so that only sprite problems remain. With
        // first = 5, Spacer1 to Spacer4 take children 0 to 3 and overlay 5 lands on child 4, which
        // is its number minus one.
        for (int i = 1; i < first; ++i) children.push_back({{"name", "Spacer" + std::to_string(i)}});
        for (auto& b : outfit_test::items(prefab, count, {{"character", "Canvas/Character"}}, first))
            children.push_back(b);
        return Json{{"name", name}, {"components", Json::array({component})}, {"children", children}};
    };
    Json canvas = {{"name", "Canvas"}, {"stretch", true}};
    canvas["children"] = Json::array({
        outfit_test::outfitObject(),
        {{"name", "Character"}, {"components", Json::array({{{"type", "UpdateHaine"}}, {{"type", "UpdateHaine2"}}})}},
        // Overlays 5 to 7: only 6 has a back part (present); 7 has no sprite at all.
        panel("PanelHuse", {{"type", "SelectIteme"}}, "OverlayItem", 5, 3),
        // Hairstyle 6 with no extension buttons in the scene: the hairstyle sprite only.
        panel("PanelHair", {{"type", "SelectItemCoafuri"}}, "HairItem", 6, 1),
        // Dress 4 of the second character: a dress sprite, not a jacket.
        panel("PanelJachete", {{"type", "SelectIteme"}, {"Efusta", true}}, "DressItem2", 4, 1),
    });
    // The scene is registered as text under a name, and the check then loads it by that name like
    // any other scene.
    g.addScene("Rules", Json{{"objects", Json::array({canvas})}}.dump());

    auto p = problems("Rules");
    EXPECT_TRUE(mentions(p, "\"Sprites/Personaj/Fusta/E-husa7\"")) << ::testing::PrintToString(p);
    EXPECT_TRUE(mentions(p, "\"Sprites/Personaj/Coafura/E-coafura6\""));
    EXPECT_TRUE(mentions(p, "\"Sprites/Personaj/Rochie/E-rochie4\""));
    // The absent lines matter as much as the present ones. Hairstyle 6 has no extension buttons
    // here, overlays 5 and 7 must not be asked for a back part, and dress 4 must not be looked up
    // as a jacket.
    EXPECT_FALSE(mentions(p, "extensii"));
    EXPECT_FALSE(mentions(p, "E-extensie_husa"));
    EXPECT_FALSE(mentions(p, "E-jacheta4"));
    // The three lines are overlay 7, hairstyle 6 and dress 4. A fourth would mean that a slot rule
    // asks for too much or that the spacers no longer line up.
    EXPECT_EQ(p.size(), 3u) << ::testing::PrintToString(p);
}

TEST_F(WardrobeCheckTest, BackPartAndDefaultHairstyleAreRequiredToo) {
    // With an empty root every sprite the check asks for is reported missing, so its lines reveal
    // the full set of requirements.
    g.resources.setRoot(::testing::TempDir() + "/outfit-empty-assets");  // no sprites at all
    Json canvas = {{"name", "Canvas"}, {"stretch", true}};
    Json huse = {{"name", "PanelHuse"}, {"components", Json::array({{{"type", "SelectIteme"}}})}};
    // A single overlay button is enough to require four sprites: the overlay, its back part, skirt
    // 1, which the overlay panel puts on when no skirt is worn, and hairstyle 0, the fallback for
    // drawing hair. Neither a skirt button nor a hair button is in the scene.
    huse["children"] = outfit_test::items("OverlayItem", 1, {{"character", "Canvas/Character"}}, 1);
    canvas["children"] = Json::array({outfit_test::outfitObject(),
                                      {{"name", "Character"}, {"components", Json::array({{{"type", "UpdateHaine"}}})}},
                                      huse});
    g.addScene("Bare", Json{{"objects", Json::array({canvas})}}.dump());
    auto p = problems("Bare");
    for (const char* path : {"Sprites/Personaj/Fusta/E-husa1", "Sprites/Personaj/Fusta/E-extensie_husa1",
                             "Sprites/Personaj/Fusta/E-fusta1", "Sprites/Personaj/Coafura/E-coafura0"})
        EXPECT_TRUE(mentions(p, std::string("\"") + path + "\"")) << path << ::testing::PrintToString(p);
}

TEST_F(WardrobeCheckTest, ReportsWiringTheClickOrderDependsOn) {
    // The order of the calls array is the order in which a click runs them, and that order is what
    // these buttons vary.
    auto button = [](const char* name, Json calls) {
        return Json{
            {"name", name},
            {"components",
             Json::array({{{"type", "Image"}}, {{"type", "Outline"}}, {{"type", "Button"}, {"clicked", calls}}})}};
    };
    // The argument is left out of the JSON when none is given, as for the dresser's operations,
    // which take no number.
    auto call = [](const char* target, const char* cls, const char* op, Json arg = nullptr) {
        Json c = {{"target", target}, {"component", cls}, {"op", op}};
        if (!arg.is_null()) c["arg"] = arg;
        return c;
    };
    Json panel = {{"name", "PanelFuste"}, {"components", Json::array({{{"type", "SelectIteme"}}})}};
    // Each button breaks one rule and keeps the others, so a line can be traced to its cause.
    // Stale, for example, sits at child 2, the right place for item 3, and Mixed sits at child 3,
    // which fits the 4 its panel is told.
    panel["children"] = Json::array({
        // item 1 at child 0, but the panel is told before the outfit changes
        button("Late", Json::array({call("./..", "SelectIteme", "SetSelectedId1", 1),
                                    call("Outfit", "PersonajID", "ChangeFustaID", 1),
                                    call("Character", "UpdateHaine", "UpdateFusta")})),
        // item 3 at child 1
        button("Misplaced", Json::array({call("Outfit", "PersonajID", "ChangeFustaID", 3),
                                         call("./..", "SelectIteme", "SetSelectedId1", 3),
                                         call("Character", "UpdateHaine", "UpdateFusta")})),
        // the dresser draws before the change
        button("Stale", Json::array({call("Character", "UpdateHaine", "UpdateFusta"),
                                     call("Outfit", "PersonajID", "ChangeFustaID", 3),
                                     call("./..", "SelectIteme", "SetSelectedId1", 3)})),
        // two different numbers
        button("Mixed", Json::array({call("Outfit", "PersonajID", "ChangeFustaID", 2),
                                     call("./..", "SelectIteme", "SetSelectedId1", 4),
                                     call("Character", "UpdateHaine", "UpdateFusta")})),
    });
    Json acc = {{"name", "Acc"}, {"components", Json::array({{{"type", "SelectedItemsAccesorii"}}})}};
    acc["children"] = Json::array();
    // Six plain children stand where the necklaces would be and push the button to child 6,
    // matching the earrings rule of number plus five: 1 + 5 = 6.
    for (int i = 0; i < 6; ++i) acc["children"].push_back({{"name", "N" + std::to_string(i)}});
    acc["children"].push_back(
        button("Earrings1", Json::array({call("Outfit", "PersonajID", "CerceiID", 1),
                                         call("./..", "SelectedItemsAccesorii", "SetSelectedId2", 1),
                                         call("Character", "UpdateHaine", "UpdateCercei")})));
    // The object names have to match the targets used in the calls, Outfit and Character, for the
    // wiring to resolve.
    Json scene = {
        {"objects", Json::array({{{"name", "Outfit"}, {"components", Json::array({{{"type", "PersonajID"}}})}},
                                 {{"name", "Character"}, {"components", Json::array({{{"type", "UpdateHaine"}}})}},
                                 panel,
                                 acc})}};
    g.addScene("Wiring", scene.dump());

    auto p = problems("Wiring");
    EXPECT_TRUE(mentions(p, "PanelFuste/Late: the panel call runs before the outfit change"))
        << ::testing::PrintToString(g.loader.checkScene("Wiring"));
    // Item 3 belongs at child 3 - 1 = 2, but the button is second in the list and so sits at child
    // 1.
    EXPECT_TRUE(mentions(p, "PanelFuste/Misplaced: item 3 must be child 2 of \"PanelFuste\""));
    EXPECT_TRUE(mentions(p, "PanelFuste/Stale: the dresser call runs before the outfit change"));
    EXPECT_TRUE(mentions(p, "PanelFuste/Mixed: the outfit change is for item 2 but the panel is told item 4"));
    // Under the necklace rule of number minus one, earrings 1 would be expected at child 0 and
    // reported here.
    EXPECT_FALSE(mentions(p, "Acc/Earrings1"));  // earrings 1 belongs at child 6
    // Late holds item 1 at child 0, which is correct, so its wrong call order must not also
    // produce a placement line.
    EXPECT_FALSE(mentions(p, "Late: item"));
}

}  // namespace
