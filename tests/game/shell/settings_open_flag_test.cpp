// The settings overlay's open flag and its close operation.
#include <gtest/gtest.h>

#include "game/ads/settings_menu.h"
#include "overlay_fixture.h"
#include "rt/registry.h"
#include "support/test_game.h"

namespace {

using game::SettingsMenu;

// Drives one settings overlay through activation, closing twice and destruction, and checks after
// each that the static open flag agrees with the overlay's state.
TEST(SettingsOpenFlagTest, FollowsTheOverlaysEnableAndDisable) {
    testsupport::TestGame g;
    g.addScene("S", R"({"objects": [)" + shelltest::overlayObject("Overlay", false) + "]}");
    g.load("S");
    EXPECT_FALSE(SettingsMenu::IsOpen());
    g.obj("Overlay").setActive(true);
    EXPECT_TRUE(SettingsMenu::IsOpen());
    std::string shown;
    // Scene data can read the flag by name as text, so its spelling, "True", matters too.
    ASSERT_TRUE(rt::Registry::instance().readClassField("SettingsMenu.IsOpen", shown));
    EXPECT_EQ(shown, "True");

    auto& menu = g.obj("Overlay").require<SettingsMenu>();
    menu.CloseSettings();
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_FALSE(g.obj("Overlay").active());
    menu.CloseSettings();  // already closed: nothing changes
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_FALSE(g.obj("Overlay").active());

    // Any deactivation clears it, a parent's too.
    g.obj("Overlay").setActive(true);
    // The flag has to be set again here, or finding it false after the destroy would prove
    // nothing.
    ASSERT_TRUE(SettingsMenu::IsOpen());
    g.world.destroy(g.obj("Overlay"));
    g.frame();
    EXPECT_FALSE(SettingsMenu::IsOpen());
}

}  // namespace
