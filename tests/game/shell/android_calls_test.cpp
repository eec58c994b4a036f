// The exit dialog's Yes and the store-page view intent on the Java bridge.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/config.h"
#include "game/shell/go_to_link.h"
#include "game/shell/sound_manager.h"
#include "rt/app.h"
#include "rt/desktop_java_bridge.h"
#include "rt/java_bridge.h"
#include "rt/platform_services.h"
#include "rt/registry.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;
using Kind = rt::JavaCall::Kind;

// Checks the Java calls behind the exit dialog's Yes and OpenRateLink: which are made, in what
// order, with what arguments, and that no handle stays open. AndroidApp reports Android as its
// platform, so the game code takes its Java path on a desktop machine. The fixture installs a
// recording bridge whose hooks turn an exit, a quit or an opened address into an entry in its own
// fields. start then picks the application the services offer and loads the scene, so it must come
// before any click or operation.
class AndroidApp : public rt::App {
public:
    rt::Platform platform() const override { return rt::Platform::Android; }
};

// A bridge whose System.exit can be made to raise.
class Bridge : public rt::DesktopJavaBridge {
public:
    using rt::DesktopJavaBridge::DesktopJavaBridge;
    // While empty, no call raises.
    std::string raiseOn;  // a member name whose calls raise

protected:
    void perform(rt::JavaCall& call) override {
        // Throws before the base class acts, so a raising "exit" never reaches the exit hook. The
        // text then reads "java.lang.SecurityException: exit", which the log check below relies
        // on.
        if (!raiseOn.empty() && call.member == raiseOn) throw rt::JavaError("java.lang.SecurityException: " + raiseOn);
        rt::DesktopJavaBridge::perform(call);
    }
};

// With anchors and pivot at 0, Yes spans 100 to 300 across, No 400 to 600 and Rate 800 to 1000, so
// a click on one cannot land on another.
const char* kScene = R"({ "objects": [ { "name": "Canvas", "stretch": true, "children": [
  { "name": "MenuClose", "stretch": true, "components": [ { "type": "CloseApp", "Yes": "./Yes", "No": "./No" } ],
    "children": [
      { "name": "Yes", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [100,100], "size": [200,100] },
        "components": [ { "type": "Image" }, { "type": "Button" } ] },
      { "name": "No", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [400,100], "size": [200,100] },
        "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "Rate", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [800,100], "size": [200,100] },
    "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "GoToLink", "Select": 1 } ] } ] } ] })";

class AndroidCallsTest : public ::testing::Test {
protected:
    testsupport::TestGame g;
    AndroidApp android;
    // Declared after android and therefore destroyed before it, since the bridge's configuration
    // holds a pointer to that application.
    std::unique_ptr<Bridge> java;
    std::vector<int> exits;
    int quits = 0;
    std::vector<std::string> opened;
    bool openerWorks = true;

    void SetUp() override {
        rt::DesktopJavaBridge::Config config;
        config.activityClass = game::config::kActivityClass;
        config.galleryDir = fs::temp_directory_path() / "dressup-android-calls-unused";
        config.app = &android;
        // Only records the code. Unlike the real System.exit it returns to the caller, which lets
        // a test also see whether the ordinary quit follows.
        config.exitHook = [this](int code) { exits.push_back(code); };
        java = std::make_unique<Bridge>(config);
        java->recordCalls(true);
        rt::platformServices().java = java.get();
        android.setQuitHandler([this] { ++quits; });
        android.setUrlOpener([this](const std::string& url) {
            // openerWorks is read at each call, so a test can still change it after SetUp.
            opened.push_back(url);
            return openerWorks;
        });
        g.addScene("Dialog", kScene);
    }
    // Members are destroyed in reverse order, the bridge before g. Clearing the world here lets
    // its components go while the bridge and the application still exist.
    void TearDown() override { g.world.clear(); }

    void start(rt::App& app) {
        // Set before the scene loads, so that its components meet the chosen platform from their
        // first moment.
        rt::platformServices().app = &app;
        g.load("Dialog");
        g.frame();
    }
    // Turns each recorded call into one short text: a class lookup gives "java.lang.System", a
    // call on it "java.lang.System.exit", and giving the handle back "Release java.lang.System".
    std::vector<std::string> callShapes() const {
        std::vector<std::string> out;
        for (auto& c : java->calls()) {
            if (c.kind == Kind::Release) {
                out.push_back("Release " + c.className);
                continue;
            }
            out.push_back(c.className + (c.member.empty() ? "" : "." + c.member));
        }
        return out;
    }
    void openRateLink() {
        const rt::OpInfo* op = rt::Registry::instance().find("GoToLink")->op("OpenRateLink");
        // On failure this leaves only the helper; the calling test goes on to its own checks.
        ASSERT_NE(op, nullptr);
        op->call(*g.obj("Canvas/Rate").componentNamed("GoToLink"), {});
    }
};

TEST_F(AndroidCallsTest, YesOnAndroidEndsTheProcessThroughSystemExitAndReleasesTheClass) {
    start(android);
    g.click("Canvas/MenuClose/Yes");
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(callShapes(),
              (std::vector<std::string>{"java.lang.System", "java.lang.System.exit", "Release java.lang.System"}));
    auto calls = java->calls();
    // Entry 0 is the class lookup, 1 the call to exit and 2 the release; the three-entry list
    // above is what makes index 1 meaningful.
    ASSERT_EQ(calls[1].args.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(calls[1].args[0]), 0);
    EXPECT_EQ(calls[1].kind, Kind::CallStatic);
    EXPECT_EQ(java->liveHandles(), 0u);
}

TEST_F(AndroidCallsTest, YesOnTheDesktopQuitsThroughTheRuntimeWithoutTheBridge) {
    rt::App desktop;
    int desktopQuits = 0;
    desktop.setQuitHandler([&] { ++desktopQuits; });
    start(desktop);
    g.click("Canvas/MenuClose/Yes");
    EXPECT_EQ(desktopQuits, 1);
    EXPECT_TRUE(exits.empty());
    // The bridge is installed here as well, so it is the platform and not the presence of a bridge
    // that selects the path.
    EXPECT_TRUE(java->calls().empty());
}

TEST_F(AndroidCallsTest, WhenSystemExitRaisesYesStillQuitsAndSaysWhy) {
    java->raiseOn = "exit";
    start(android);
    g.click("Canvas/MenuClose/Yes");
    // The exception turns Yes to the application's own quit, so the player still gets out.
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(g.log.contains(
        "java.lang.System.exit(0) failed: java.lang.SecurityException: exit; quitting the application instead."));
    // The class handle was taken before exit raised, and it must be released on that path too.
    EXPECT_EQ(java->liveHandles(), 0u);
}

TEST_F(AndroidCallsTest, OpenRateLinkStartsAViewIntentForTheStorePageAndReleasesEverything) {
    game::SoundManager::LinkRate = "https://play.google.com/store/apps/details?id=a.b.c";
    start(android);
    openRateLink();
    EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=a.b.c"});
    // Six handles are taken: three classes, plus the address, the intent and the activity. They
    // are released in reverse order, and each name appears twice, once for an object and once for
    // its class. ACTION_VIEW comes back as a plain string and needs no release.
    EXPECT_EQ(callShapes(), (std::vector<std::string>{
                                "android.net.Uri",
                                "android.net.Uri.parse",
                                "android.content.Intent",
                                "android.content.Intent.ACTION_VIEW",
                                "android.content.Intent.<init>",
                                game::config::kActivityClass,
                                std::string(game::config::kActivityClass) + ".currentActivity",
                                std::string(game::config::kActivityClass) + ".startActivity",
                                std::string("Release ") + game::config::kActivityClass,
                                std::string("Release ") + game::config::kActivityClass,
                                "Release android.content.Intent",
                                "Release android.content.Intent",
                                "Release android.net.Uri",
                                "Release android.net.Uri",
                            }));
    auto calls = java->calls();
    EXPECT_EQ(std::get<std::string>(calls[1].args.at(0)), "https://play.google.com/store/apps/details?id=a.b.c");
    // new Intent(ACTION_VIEW, uri), then startActivity(intent)
    ASSERT_EQ(calls[4].args.size(), 2u);
    EXPECT_EQ(std::get<std::string>(calls[4].args[0]), "android.intent.action.VIEW");
    // The next three checks follow the objects through the chain: the result of parse goes into
    // the intent, the intent into startActivity, and that call is made on the object
    // currentActivity returned.
    EXPECT_EQ(std::get<rt::JavaObject>(calls[4].args[1]), calls[1].resultObject);
    EXPECT_EQ(std::get<rt::JavaObject>(calls[7].args.at(0)), calls[4].resultObject);
    EXPECT_EQ(calls[7].target, calls[6].resultObject);
    EXPECT_EQ(java->liveHandles(), 0u);
}

TEST_F(AndroidCallsTest, AViewIntentNothingCanOpenIsLoggedAndLeavesNoHandles) {
    game::SoundManager::LinkRate = "https://play.google.com/store/apps/details?id=a.b.c";
    openerWorks = false;
    start(android);
    openRateLink();
    bool logged = false;
    for (auto& l : g.log.lines())
        logged = logged || l.rfind(
                               "Opening https://play.google.com/store/apps/details?id=a.b.c through a view intent "
                               "failed: android.content.ActivityNotFoundException",
                               0) == 0;
    EXPECT_TRUE(logged);
    // The exception arrives in the last step, when all the handles are already held, so this
    // covers the release of the whole chain.
    EXPECT_EQ(java->liveHandles(), 0u);

    // Without a bridge at all: logged too, never a crash.
    rt::platformServices().java = nullptr;
    EXPECT_NO_THROW(openRateLink());
    // Puts the fixture's bridge back into the shared services.
    rt::platformServices().java = java.get();
}

}  // namespace
