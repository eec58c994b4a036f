// The permission service: answers always arrive later, at the start of a frame; the prompt
// of Ask mode is a real dialog over the game.
#include <gtest/gtest.h>

#include "rt/controls.h"
#include "rt/desktop_permissions.h"
#include "rt/errors.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "support/test_game.h"

namespace {

// The permission requested throughout these tests; the prompt describes it in words, so this
// string is compared only with what the service reports back.
const std::string kWrite = "android.permission.WRITE_EXTERNAL_STORAGE";

// A whole-screen button under everything, to see whether a press gets through the prompt.
const char* kScene = R"({"objects": [
    {"name": "Canvas", "stretch": true, "children": [
        {"name": "Behind", "stretch": true, "components": [{"type": "Panel"}, {"type": "Button"}]}]}]})";

class PermissionsTest : public ::testing::Test {
protected:
    // The listener sits on the Button of the "Game" scene loaded here, so behindClicks counts
    // presses that reach that object. "Other" holds the same layout and is there for the scene
    // change.
    void SetUp() override {
        g.addScene("Game", kScene);
        g.addScene("Other", kScene);
        g.load("Game");
        g.frame();
        g.obj("Canvas/Behind").get<rt::Button>()->clicked.addListener([this] { ++behindClicks; });
    }
    // One frame as the engine runs it: the service's pump at the frame's start.
    void frame(rt::DesktopPermissions& p) {
        // The pump comes first, so waiting callbacks run before the game's own work of that frame.
        p.pump();
        g.frame();
    }
    // Pumps once before the press and not after it. An answer given by the click is therefore
    // still waiting when this returns, which the Ask test relies on.
    void click(rt::DesktopPermissions& p, const std::string& path) {
        p.pump();
        g.click(path);
    }
    // Records which callback ran and with which permission. The callbacks hold a pointer to this
    // object, so it must stay alive and in place as long as a pump may still run them.
    struct Answers {
        std::vector<std::string> granted, denied;
        rt::DesktopPermissions::Callback onGranted() {
            return [this](const std::string& s) { granted.push_back(s); };
        }
        rt::DesktopPermissions::Callback onDenied() {
            return [this](const std::string& s) { denied.push_back(s); };
        }
    };
    testsupport::TestGame g;
    int behindClicks = 0;
};

TEST_F(PermissionsTest, GrantModePermitsAndAnswersOnlyAtTheNextPump) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Grant);
    EXPECT_TRUE(p.isPermitted(kWrite));
    Answers a;
    p.request(kWrite, a.onGranted(), a.onDenied());
    EXPECT_TRUE(a.granted.empty());  // never inside request
    // Counts the one outcome that waits, not the two callbacks handed in.
    EXPECT_EQ(p.pendingCallbacks(), 1u);
    p.pump();
    EXPECT_EQ(a.granted, std::vector<std::string>{kWrite});
    EXPECT_TRUE(a.denied.empty());
    p.pump();
    EXPECT_EQ(a.granted.size(), 1u);  // once
    EXPECT_FALSE(p.promptShown());
}

TEST_F(PermissionsTest, DenyModeRefusesLater) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Deny);
    EXPECT_FALSE(p.isPermitted(kWrite));
    Answers a;
    p.request(kWrite, a.onGranted(), a.onDenied());
    EXPECT_TRUE(a.denied.empty());
    p.pump();
    EXPECT_EQ(a.denied, std::vector<std::string>{kWrite});
    EXPECT_TRUE(a.granted.empty());
    EXPECT_FALSE(p.isPermitted(kWrite));
}

// Each pump must run only what was queued before it began. If it also ran what its callbacks add,
// the first pump would take denials straight to 3 and the check for i = 1 would fail.
TEST_F(PermissionsTest, ARequestFromACallbackIsAnsweredAtTheFollowingPump) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Deny);
    int denials = 0;
    // The lambda refers to itself, p and denials by reference, so all three have to outlive the
    // last pump.
    std::function<void(const std::string&)> again = [&](const std::string& s) {
        ++denials;
        // The empty first callback leaves a grant unheard. The limit ends the chain after the
        // third denial.
        if (denials < 3) p.request(s, {}, again);
    };
    p.request(kWrite, {}, again);
    for (int i = 1; i <= 3; ++i) {
        p.pump();
        EXPECT_EQ(denials, i);
    }
    // One request from the test body and two from inside the callback.
    EXPECT_EQ(p.requests().size(), 3u);
}

TEST_F(PermissionsTest, AnErrorInACallbackIsLoggedAndTheOthersStillRun) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Grant);
    Answers a;
    // The throwing callback is queued first, so the second one runs only if the pump catches the
    // error and goes on.
    p.request(kWrite, [](const std::string&) { throw rt::MissingObjectError("no camera"); }, {});
    p.request(kWrite, a.onGranted(), {});
    p.pump();
    EXPECT_EQ(a.granted.size(), 1u);
    EXPECT_TRUE(g.log.contains("missing object: no camera"));
}

TEST_F(PermissionsTest, AskModeShowsAPromptThatThePlayerAllows) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Ask, "Dress-up");
    EXPECT_FALSE(p.isPermitted(kWrite));
    Answers a;
    p.request(kWrite, a.onGranted(), a.onDenied());
    EXPECT_FALSE(p.promptShown());  // the system shows it a moment later
    frame(p);
    ASSERT_TRUE(p.promptShown());
    EXPECT_EQ(p.promptedPermission(), kWrite);
    auto* text = g.obj("PermissionPrompt/Dialog/Message").get<rt::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Allow Dress-up to access photos, media and files on your device?");

    click(p, "PermissionPrompt/Dialog/Allow");
    EXPECT_TRUE(a.granted.empty());  // the answer arrives at the next frame's start
    EXPECT_FALSE(p.promptShown());
    // The decision counts from the moment of the click; only the callback is held back until the
    // next pump.
    EXPECT_TRUE(p.isPermitted(kWrite));
    frame(p);
    EXPECT_EQ(a.granted, std::vector<std::string>{kWrite});
    EXPECT_EQ(g.world.findPath("PermissionPrompt"), nullptr);

    // Remembered: the next request is granted without a prompt.
    p.request(kWrite, a.onGranted(), a.onDenied());
    frame(p);
    EXPECT_FALSE(p.promptShown());
    EXPECT_EQ(a.granted.size(), 2u);
    // Neither the click on Allow nor anything else above reached the button behind the dialog.
    EXPECT_EQ(behindClicks, 0);
}

TEST_F(PermissionsTest, AskModeDenyIsAskedAgainNextTime) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Ask);
    Answers a;
    p.request(kWrite, a.onGranted(), a.onDenied());
    p.request(kWrite, a.onGranted(), a.onDenied());  // two waiting requests, one prompt
    frame(p);
    click(p, "PermissionPrompt/Dialog/Deny");
    frame(p);
    // A single press on Deny settles both waiting requests, each with its own callback.
    EXPECT_EQ(a.denied.size(), 2u);
    EXPECT_FALSE(p.isPermitted(kWrite));
    EXPECT_FALSE(p.promptShown());

    // A refusal is not stored the way a grant is, so a new request brings the dialog back instead
    // of a silent denial.
    p.request(kWrite, a.onGranted(), a.onDenied());
    frame(p);
    EXPECT_TRUE(p.promptShown());
}

TEST_F(PermissionsTest, ThePromptTakesThePressesMeantForTheGame) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Ask);
    p.request(kWrite);
    frame(p);
    // g.tap goes straight to the game, so the pump that click() would have made is done by hand.
    p.pump();
    g.tap(100, 100);  // outside the dialog, on the dimmed game
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(p.promptShown());
    // Besides the missing click, the hit test itself is asked: at a point 5 units in from the
    // button's corner the topmost target is the prompt's root object, so the area around the
    // dialog takes presses too.
    rt::Rect behind = rt::ui::screenRect(g.obj("Canvas/Behind"));
    EXPECT_EQ(rt::ui::topmostTargetAt(g.world, {behind.x + 5, behind.y + 5}), g.world.findPath("PermissionPrompt"));
}

TEST_F(PermissionsTest, ThePromptOutlivesASceneLoadAndStaysOnTop) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Ask);
    Answers a;
    p.request(kWrite, a.onGranted(), a.onDenied());
    frame(p);
    g.world.loadScene("Other");
    frame(p);  // the load happens at the end of this frame
    frame(p);
    ASSERT_TRUE(p.promptShown());
    // The last root counts as the top one, so the prompt must come after the roots of the newly
    // loaded scene.
    EXPECT_EQ(g.world.sceneRoots().back().get(), g.world.findPath("PermissionPrompt"));
    // A root created by the game after the prompt does not cover it for long.
    g.world.createObject("LateRoot");
    // One frame is enough for the prompt to move behind LateRoot in the list, which puts it on top
    // again.
    frame(p);
    EXPECT_EQ(g.world.sceneRoots().back()->name(), "PermissionPrompt");
    click(p, "PermissionPrompt/Dialog/Allow");
    frame(p);
    // The callbacks handed over before the scene change still get their answer, once.
    EXPECT_EQ(a.granted.size(), 1u);
}

TEST_F(PermissionsTest, AnswerPromptAnswersAsAClickWould) {
    rt::DesktopPermissions p(rt::DesktopPermissions::Mode::Ask);
    Answers a;
    // The result tells whether there was a prompt to answer, not what the answer was.
    EXPECT_FALSE(p.answerPrompt(true));  // nothing shown
    p.request(kWrite, a.onGranted(), a.onDenied());
    frame(p);
    EXPECT_TRUE(p.answerPrompt(false));
    p.pump();
    EXPECT_EQ(a.denied.size(), 1u);
}

}  // namespace
