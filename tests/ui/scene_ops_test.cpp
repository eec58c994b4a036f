// Switching objects and extra button calls from scene files.
#include <gtest/gtest.h>

#include "rt/controls.h"
#include "rt/scene_ops.h"
#include "support/test_game.h"

namespace {

// A found object hides itself and shows a tick; a second button opens a page that starts
// inactive; a third flips it back.
const char* kScene = R"({"objects": [{"name": "Canvas", "stretch": true, "children": [
  {"name": "Find", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [0, 0], "size": [100, 100]},
   "components": [{"type": "Panel"}, {"type": "Activation"},
     {"type": "Button", "clicked": [
       {"target": ".", "component": "Activation", "op": "SetActive", "arg": false},
       {"target": "Canvas/Tick", "component": "Activation", "op": "SetActive", "arg": true}]}]},
  {"name": "Tick", "active": false, "components": [{"type": "Activation"}]},
  {"name": "Open", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [200, 0], "size": [100, 100]},
   "components": [{"type": "Panel"},
     {"type": "Button", "clicked": [{"target": "Canvas/Page", "component": "Activation", "op": "SetActive", "arg": true}]},
     {"type": "ButtonCalls", "clicked": [{"target": "Canvas/Counter", "component": "Activation", "op": "Toggle"}]}]},
  {"name": "Page", "active": false, "components": [{"type": "Activation"}]},
  {"name": "Counter", "components": [{"type": "Activation"}]}
]}]})";

// Scene calls name a target path, a component and an op, and the results are read back through
// each target's active state. Counter has no "active" entry in the scene and so starts active,
// which is why its first Toggle switches it off.
TEST(SceneOps, WiredCallsSwitchObjectsAndButtonCallsRunAfterTheButtonsOwn) {
    testsupport::TestGame g;
    g.addScene("Ops", kScene);
    g.load("Ops");
    g.frame();

    // The first wired call deactivates Find, the very object whose button is being clicked. Tick
    // turning active shows that the rest of the list still runs after that.
    g.click("Canvas/Find");
    EXPECT_FALSE(g.obj("Canvas/Find").active());
    EXPECT_TRUE(g.obj("Canvas/Tick").active());

    // Page and Counter are driven by one click: Page by the Button's own list, Counter by the
    // ButtonCalls beside it. Toggle exposes a double run, since two flips in one click would leave
    // Counter active.
    g.click("Canvas/Open");
    EXPECT_TRUE(g.obj("Canvas/Page").active());
    EXPECT_FALSE(g.obj("Canvas/Counter").active()) << "the extra call runs once per click";
    g.click("Canvas/Open");
    EXPECT_TRUE(g.obj("Canvas/Counter").active());
    EXPECT_TRUE(g.obj("Canvas/Page").active()) << "SetActive true on an active object keeps it";
}

// ButtonCalls needs a Button on the same object. Loading carries on without one, and the log entry
// names the object, here Lone.
TEST(SceneOps, ButtonCallsWithoutAButtonIsAnErrorOfItsObject) {
    testsupport::TestGame g;
    g.addScene("NoButton", R"({"objects": [{"name": "Lone", "components": [{"type": "ButtonCalls"}]}]})");
    g.load("NoButton");
    g.frame();
    EXPECT_TRUE(g.log.contains("missing object: No Button on \"Lone\"."));
}

}  // namespace
