// The game's own Android paths through the JNI bridge, in a real Java VM: the photo, the
// outbound links, the exit dialog's Yes, the storage permission, and a Java exception from
// each stand-in method.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "game/config.h"
#include "game/photo/photo_fixture.h"
#include "game/photo/screen_shot.h"
#include "game/shell/android_calls.h"
#include "game/shell/sound_manager.h"
#include "jvm.h"
#include "rt/app.h"
#include "rt/jni_permissions.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/registry.h"
#include "rt/screen.h"
#include "rt/view_intent_opener.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;
using game::config::kActivityClass;
// The table of throwing methods below spells this name out again inside its expected log lines, so
// the two have to change together.
constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

// Only the platform answer is overridden. How links open and what quitting does are plugged in
// from the fixture's SetUp, through setUrlOpener and setQuitHandler.
class AndroidApp : public rt::App {
public:
    rt::Platform platform() const override { return rt::Platform::Android; }
};

// Needs the whole line to be equal, arguments included; hasPrefix is for lines whose tail can
// vary.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// rfind with position 0 can match only at the start of the line, so text further in does not
// count. An empty list gives false.
bool hasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}
// Keeps the recorded order, so callers can compare the whole result and check the number, order
// and arguments of the calls at once. It matches by prefix: a longer member name that starts with
// the same text would be picked up too.
std::vector<std::string> named(const std::vector<std::string>& lines, const std::string& member) {
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.rfind(member, 0) == 0) out.push_back(l);
    return out;
}
// A directory that cannot be opened, such as one that does not exist yet, gives an empty list
// instead of an exception, because the error code overload is used. The sort is there because
// directory iteration has no defined order.
std::vector<fs::path> files(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The smallest scene with the exit dialog and the three link buttons. Select picks the link: 0 is
// LinkMore, 1 is LinkRate and 2 is LinkPolicy. The button rectangles must not overlap, since the
// tests click them by position in the tree: More spans x 100 to 300, Rate 400 to 600 and Policy
// 700 to 900. The dialog's own paths, ./Yes and ./No, are relative to MenuClose.
const char* kShellScene = R"({ "objects": [ { "name": "Canvas", "stretch": true, "children": [
  { "name": "MenuClose", "stretch": true, "components": [ { "type": "CloseApp", "Yes": "./Yes", "No": "./No" } ],
    "children": [
      { "name": "Yes", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [100,100], "size": [200,100] },
        "components": [ { "type": "Image" }, { "type": "Button" } ] },
      { "name": "No", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [400,100], "size": [200,100] },
        "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
  { "name": "More", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [100,400], "size": [200,100] },
    "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "GoToLink", "Select": 0 } ] },
  { "name": "Rate", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [400,400], "size": [200,100] },
    "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "GoToLink", "Select": 1 } ] },
  { "name": "Policy", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [700,400], "size": [200,100] },
    "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "GoToLink", "Select": 2 } ] } ] } ] })";

// The real game on the test world, its Android services over the JNI bridge.
class GamePaths : public jvmtest::JvmTest {
protected:
    // The base class goes first because the bridge it provides is dereferenced on the next line.
    // The activity that ScreenShot keeps is static and outlives a test, so it is forgotten here;
    // otherwise a photo could use a handle that came from an earlier test's bridge.
    void SetUp() override {
        jvmtest::JvmTest::SetUp();
        permissions = std::make_unique<rt::JniPermissions>(*bridge, kActivityClass);
        rt::platformServices().permissions = permissions.get();
        // Permission answers reach the game only through pump(), so a test that wants one
        // delivered must either run a frame or call pump() itself.
        g.frameStart.push_back([this] { permissions->pump(); });
        android.setUrlOpener(rt::viewIntentOpener(*bridge, kActivityClass));
        // Counting the quits instead of acting on them lets the exit test show that this route was
        // not taken.
        android.setQuitHandler([this] { ++quits; });
        rt::platformServices().app = &android;
        game::ScreenShot::forgetActivity();
    }
    // The order matters: the scene's objects go first, while the services they may use still
    // exist. The global permissions pointer is cleared before its object is destroyed so that it
    // never dangles, and the activity is forgotten before the base class takes down the Java side.
    void TearDown() override {
        g.world.clear();
        game::ScreenShot::forgetActivity();
        rt::platformServices().permissions = nullptr;
        permissions.reset();
        jvmtest::JvmTest::TearDown();
    }

public:
    // Exports a small 8 by 6 texture without a scene or a click. The result is the text that the
    // gallery export returns, which the tests take as success when it is not empty; a Java failure
    // comes out as an exception. It is public because the path functions of StandInThrows reach it
    // through a GamePaths reference.
    std::string photo() {
        rt::Texture2D t(8, 6);
        t.apply();
        return game::ScreenShot::SaveImageToGallery(t, "test", "test");
    }

    testsupport::TestGame g;
    AndroidApp android;
    // Created in SetUp, not in the constructor, since it needs the bridge. The lambdas in the
    // parameter table use it from outside the class, which is why it is public.
    std::unique_ptr<rt::JniPermissions> permissions;
    int quits = 0;
};

TEST_F(GamePaths, APhotoInACameraSceneLandsInTheGalleryAsAPng) {
    jvmtest::answerPermissionsWith("grant");
    g.addScene("Camera", phototest::cameraScene(R"(["Canvas/Hair", "Canvas/Arrows"])"));
    g.load("Camera");
    g.frame();
    // The first click asks; the player answers after it (on the stand-in's UI thread), and the
    // game hears it at the start of a later frame.
    jvmtest::holdThePlayer();
    g.click("Canvas/Camera");
    // Comparing the whole list shows that one click asks exactly once, and for this permission
    // only.
    EXPECT_EQ(named(jvmtest::recorded(), "android.app.Activity.requestPermissions"),
              std::vector<std::string>{"android.app.Activity.requestPermissions " + std::string(kStorage) + " 1"});
    // The click that asks takes no photo, even though the answer will be a grant; the player has
    // to click again.
    EXPECT_TRUE(files(gallery).empty());
    jvmtest::letThePlayerAnswer();
    // Waiting here makes sure the answer has arrived from the other thread before the frame runs.
    // Without it the frame could pump too early and the request would still be waiting.
    jvmtest::awaitAnswers();
    g.frame();
    EXPECT_EQ(permissions->waiting(), 0u);
    g.click("Canvas/Camera");
    g.frames(2);

    auto saved = files(gallery);
    ASSERT_EQ(saved.size(), 1u);
    // Decoding the saved file proves that it is a complete PNG of the whole screen, not merely
    // that a file appeared.
    rt::PixelBuffer back = rt::png::decodeFile(saved[0].string());
    EXPECT_EQ(back.width, g.screen.screenSize.w);
    EXPECT_EQ(back.height, g.screen.screenSize.h);
    auto calls = jvmtest::recorded();
    EXPECT_TRUE(has(calls, "android.content.Context.getContentResolver"));
    // Only the start is compared, because the array's length depends on how well the picture
    // compresses.
    EXPECT_TRUE(hasPrefix(calls, "android.graphics.BitmapFactory.decodeByteArray byte["));
    // The size is written out here while the checks above take it from the screen, so another test
    // screen size means changing this line.
    EXPECT_TRUE(has(calls, "android.provider.MediaStore$Images$Media.insertImage ContentResolver 1920x1080 test test"));
    // Kept for the process, as the game keeps them: the activity and its class. The bitmap,
    // the resolver and the media store's class are gone.
    EXPECT_EQ(bridge->liveHandles(), 2u);
    // Lookups hold the JNI signature each member was resolved with, while recorded() holds the
    // calls that arrived. The class names differ on purpose: members are looked up on the
    // activity's own class, but a call is recorded under the class that declares it, so
    // getContentResolver shows up under GameActivity here and under Context above.
    auto used = bridge->lookups();
    for (const char* sig :
         {"com.lumenhollow.dressup.GameActivity.currentActivity Lcom/lumenhollow/dressup/GameActivity;",
          "com.lumenhollow.dressup.GameActivity.checkSelfPermission (Ljava/lang/String;)I",
          "com.lumenhollow.dressup.GameActivity.requestPermissions ([Ljava/lang/String;I)V",
          "com.lumenhollow.dressup.GameActivity.getContentResolver ()Landroid/content/ContentResolver;",
          "android.graphics.BitmapFactory.decodeByteArray ([BII)Landroid/graphics/Bitmap;",
          "android.provider.MediaStore$Images$Media.insertImage "
          "(Landroid/content/ContentResolver;Landroid/graphics/Bitmap;Ljava/lang/String;Ljava/lang/String;)Ljava/"
          "lang/String;"})
        EXPECT_TRUE(has(used, sig)) << sig;
}

TEST_F(GamePaths, EveryOutboundLinkReachesStartActivityWithItsAddress) {
    game::SoundManager::LinkRate = std::string(game::config::kStoreDetailsPrefix) + "com.lumenhollow.dressup";
    game::SoundManager::LinkMore = game::config::kStoreDeveloperPage;
    game::SoundManager::LinkPolicy = game::config::kPrivacyPolicyPage;
    g.addScene("Shell", kShellScene);
    g.load("Shell");
    g.frame();
    // The order of these clicks is the order of the first three entries in the expected list.
    for (const char* button : {"Canvas/More", "Canvas/Rate", "Canvas/Policy"}) g.click(button);
    // The rate op goes through the game's own view intent, not App::openLink.
    rt::Registry::instance()
        .find("GoToLink")
        ->op("OpenRateLink")
        ->call(*g.obj("Canvas/Rate").componentNamed("GoToLink"), {});
    // Four starts are expected from three clicks: more, rate and policy from the buttons, then
    // rate again from the op called directly. Both routes must produce the same intent text.
    std::vector<std::string> expected;
    for (const std::string& url : {game::SoundManager::LinkMore, game::SoundManager::LinkRate,
                                   game::SoundManager::LinkPolicy, game::SoundManager::LinkRate})
        expected.push_back("android.content.Context.startActivity Intent { act=android.intent.action.VIEW dat=" + url +
                           " }");
    EXPECT_EQ(named(jvmtest::recorded(), "android.content.Context.startActivity"), expected);
    EXPECT_EQ(named(jvmtest::recorded(), "android.net.Uri.parse").size(), 4u);
    // Unlike a photo, a link keeps nothing: the activity, the URI, the intent and their classes
    // have all been released by now.
    EXPECT_EQ(bridge->liveHandles(), 0u);
    auto used = bridge->lookups();
    for (const char* sig : {"android.net.Uri.parse (Ljava/lang/String;)Landroid/net/Uri;",
                            "android.content.Intent.ACTION_VIEW Ljava/lang/String;",
                            "android.content.Intent.<init> (Ljava/lang/String;Landroid/net/Uri;)V",
                            "com.lumenhollow.dressup.GameActivity.startActivity (Landroid/content/Intent;)V"})
        EXPECT_TRUE(has(used, sig)) << sig;
}

TEST_F(GamePaths, ASharedPhotoLeavesThroughTheChooserWithItsContentUri) {
    // The test never writes this file. Only the path handed over and the URI that comes back are
    // compared.
    const std::string file = (gallery / "photo-20261223-101010-001.png").string();
    ASSERT_TRUE(game::android::sharePhoto(file)) << g.log.lines().back();
    const std::string authority = rt::app().identifier() + ".fileprovider";
    EXPECT_EQ(named(jvmtest::recorded(), "androidx.core.content.FileProvider.getUriForFile"),
              std::vector<std::string>{"androidx.core.content.FileProvider.getUriForFile " + authority + " " + file});
    // The URI keeps just the file's name; the directory in front of it is replaced by /photos/.
    const std::string uri = "content://" + authority + "/photos/photo-20261223-101010-001.png";
    // The intent that starts is the chooser, and the send intent travels inside it as an extra.
    // The nesting of the braces in the expected text shows which extra belongs to which intent.
    EXPECT_EQ(
        named(jvmtest::recorded(), "android.content.Context.startActivity"),
        std::vector<std::string>{"android.content.Context.startActivity Intent { act=android.intent.action.CHOOSER "
                                 "{android.intent.extra.INTENT=Intent { act=android.intent.action.SEND "
                                 "typ=image/png flg=0x1 {android.intent.extra.STREAM=" +
                                 uri + "} }} }"});
    EXPECT_EQ(bridge->liveHandles(), 0u);
    auto used = bridge->lookups();
    for (const char* sig : {"android.content.Intent.ACTION_SEND Ljava/lang/String;",
                            "android.content.Intent.EXTRA_STREAM Ljava/lang/String;",
                            "android.content.Intent.putExtra (Ljava/lang/String;Landroid/os/Parcelable;)"
                            "Landroid/content/Intent;"})
        EXPECT_TRUE(has(used, sig)) << sig;
}

TEST_F(GamePaths, YesInTheExitDialogReachesSystemExit) {
    g.addScene("Shell", kShellScene);
    g.load("Shell");
    g.frame();
    g.click("Canvas/MenuClose/Yes");
    // The recorded call does not end the process, so the checks below still run.
    EXPECT_EQ(named(jvmtest::recorded(), "java.lang.System.exit"), std::vector<std::string>{"java.lang.System.exit 0"});
    // Yes calls System.exit directly and does not pass through the app's quit handler.
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(bridge->liveHandles(), 0u);
    EXPECT_TRUE(has(bridge->lookups(), "java.lang.System.exit (I)V"));
}

// One row of the table below: a Java method to break, the game code that runs into it and the log
// line that must follow. gameLine stops where the exception's text begins, and the test appends
// that text itself.
struct Throwing {
    const char* what;
    const char* member;  // the stand-in method told to throw
    // It takes the base fixture because StandInThrows is declared later and itself needs this
    // struct as its parameter type.
    std::function<void(GamePaths&)> path;  // the game's path through it
    const char* gameLine;  // the start of the game's own line about it
};

// googletest finds this by argument lookup, so it must stay in the struct's namespace. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const Throwing& t, std::ostream* os) { *os << t.what; }

// The paths are static so that the table can name them before any fixture exists; each gets the
// running fixture as its argument.
class StandInThrows : public GamePaths, public ::testing::WithParamInterface<Throwing> {
public:
    static void link(GamePaths&) { game::android::openViewIntent("https://lumenhollow.games/privacy"); }
    static void share(GamePaths&) { game::android::sharePhoto("/photos/photo-20261223-101010-001.png"); }
    // The export lets the Java exception out, unlike links and shares, which log it themselves.
    // The catch therefore writes the line that the three photo rows look for, and its wording has
    // to match theirs.
    static void photoPath(GamePaths& t) {
        try {
            t.photo();
        } catch (const std::exception& e) {
            rt::log("The photo could not be saved to the gallery: ", e.what());
        }
    }
};

// Each failure must leave two lines: the bridge's, saying which call threw, and the game's, saying
// what did not work. For the first row the game's line has to end its fixed part and go on with
// "java.lang.IllegalStateException: the test told android.net.Uri.parse to throw".
TEST_P(StandInThrows, GivesOurLogLineAndTheGameGoesOn) {
    const Throwing& c = GetParam();
    std::string text = std::string("java.lang.IllegalStateException: the test told ") + c.member + " to throw";
    size_t before = bridge->liveHandles();
    jvmtest::throwIn(c.member);
    c.path(*this);
    bool described = false;
    // The bridge's line names the call before "threw" and the place after "(at", so only its start
    // and its middle are compared.
    for (auto& l : g.log.lines())
        described =
            described || (l.rfind("Java bridge: ", 0) == 0 && l.find(" threw " + text + " (at ") != std::string::npos);
    EXPECT_TRUE(described) << "no line describes " << text;
    EXPECT_TRUE(hasPrefix(g.log.lines(), std::string(c.gameLine) + text)) << c.gameLine;
    EXPECT_LE(bridge->liveHandles(), before + 2);  // at most the activity the photo keeps

    // The VM is fine afterwards: the same path works once the stand-in no longer throws.
    jvmtest::reset(gallery);
    // The activity kept from the failed run predates the reset, so it is dropped for the second
    // run to fetch a new one. Clearing the log keeps the first run's lines from failing the check
    // below.
    game::ScreenShot::forgetActivity();
    g.log.clear();
    c.path(*this);
    EXPECT_FALSE(hasPrefix(g.log.lines(), "Java bridge: ")) << g.log.lines().front();
}

// The names in the second column are those of the declaring classes, as in recorded(). The link
// rows break the same path at its three steps in turn: parsing the address, building the intent
// and starting it. The first column becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EachMethod, StandInThrows,
    ::testing::Values(Throwing{"UriParse", "android.net.Uri.parse", StandInThrows::link,
                               "Opening https://lumenhollow.games/privacy "
                               "through a view intent failed: "},
                      Throwing{"NewIntent", "android.content.Intent.<init>", StandInThrows::link,
                               "Opening https://lumenhollow.games/privacy through a view intent failed: "},
                      Throwing{"StartActivity", "android.content.Context.startActivity", StandInThrows::link,
                               "Opening https://lumenhollow.games/privacy through a view intent failed: "},
                      Throwing{"GetContentResolver", "android.content.Context.getContentResolver",
                               StandInThrows::photoPath, "The photo could not be saved to the gallery: "},
                      Throwing{"DecodeByteArray", "android.graphics.BitmapFactory.decodeByteArray",
                               StandInThrows::photoPath, "The photo could not be saved to the gallery: "},
                      Throwing{"InsertImage", "android.provider.MediaStore$Images$Media.insertImage",
                               StandInThrows::photoPath, "The photo could not be saved to the gallery: "},
                      Throwing{"FileProvider", "androidx.core.content.FileProvider.getUriForFile", StandInThrows::share,
                               "Sharing /photos/photo-20261223-101010-001.png failed: "},
                      Throwing{"CreateChooser", "android.content.Intent.createChooser", StandInThrows::share,
                               "Sharing /photos/photo-20261223-101010-001.png failed: "},
                      Throwing{"SystemExit", "java.lang.System.exit", [](GamePaths&) { game::android::exitProcess(); },
                               "java.lang.System.exit(0) failed: "},
                      Throwing{"CheckSelfPermission", "android.content.Context.checkSelfPermission",
                               [](GamePaths& t) { t.permissions->isPermitted(kStorage); },
                               "Permissions: checking android.permission.WRITE_EXTERNAL_STORAGE failed: "},
                      Throwing{"RequestPermissions", "android.app.Activity.requestPermissions",
                               [](GamePaths& t) { t.permissions->request(kStorage); },
                               "Permissions: requesting android.permission.WRITE_EXTERNAL_STORAGE failed: "}),
    [](const auto& info) { return std::string(info.param.what); });

// Three requests are made under three different answers: deny, grant and hold. Two answers come
// back and the third stays open, so the expected counts are two heard and one waiting.
TEST_F(GamePaths, PermissionAnswersArriveInALaterFrameOnTheMainThread) {
    struct Heard {
        std::string permission;
        bool granted;
        std::thread::id thread;
    };
    // The callbacks note the thread they run on, which is how the test tells delivery by pump()
    // from a call made straight from the UI thread.
    std::vector<Heard> heard;
    auto onGranted = [&](const std::string& p) { heard.push_back({p, true, std::this_thread::get_id()}); };
    auto onDenied = [&](const std::string& p) { heard.push_back({p, false, std::this_thread::get_id()}); };

    EXPECT_FALSE(permissions->isPermitted(kStorage));
    jvmtest::answerPermissionsWith("deny");
    permissions->request(kStorage, onGranted, onDenied);
    jvmtest::answerPermissionsWith("grant");
    permissions->request(kStorage, onGranted, onDenied);
    jvmtest::answerPermissionsWith("hold");
    permissions->request("android.permission.CAMERA", onGranted, onDenied);
    EXPECT_TRUE(heard.empty());  // never from inside request()
    jvmtest::awaitAnswers();
    EXPECT_TRUE(heard.empty());  // answered on the UI thread, not yet delivered
    permissions->pump();
    ASSERT_EQ(heard.size(), 2u);
    // Answers are delivered in the order of the requests, each with the answer that was set when
    // it was made: the denial first, then the grant, though both ask for the same permission.
    EXPECT_FALSE(heard[0].granted);
    EXPECT_TRUE(heard[1].granted);
    for (auto& h : heard) {
        EXPECT_EQ(h.permission, kStorage);
        EXPECT_EQ(h.thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(g.log.contains("Permission denied: android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_TRUE(permissions->isPermitted(kStorage));
    EXPECT_EQ(permissions->waiting(), 1u);  // the one the activity holds
    EXPECT_EQ(bridge->liveHandles(), 0u);
}

TEST_F(GamePaths, FromApiLevel29TheStoragePermissionIsHeldWithoutAsking) {
    // The last argument is the API level. This object is separate from the fixture's, so frames do
    // not pump it and the test has to.
    rt::JniPermissions newer(*bridge, kActivityClass, 29);
    EXPECT_TRUE(newer.isPermitted(kStorage));
    bool granted = false;
    newer.request(kStorage, [&](const std::string&) { granted = true; });
    // Even an answer known at once waits for pump(), so callers can rely on never being called
    // back from inside request().
    EXPECT_FALSE(granted);
    newer.pump();
    EXPECT_TRUE(granted);
    EXPECT_FALSE(newer.isPermitted("android.permission.CAMERA"));  // others still ask Android
    // The single recorded call is the camera check, which proves that neither the check nor the
    // request for storage went to Java.
    EXPECT_EQ(jvmtest::recorded(),
              std::vector<std::string>{"android.content.Context.checkSelfPermission android.permission.CAMERA"});
}

// The same missing activity shows up in four ways: openViewIntent only logs, openLink returns
// false, the photo throws and the permission check answers no. No handle may remain, not even the
// two a successful photo keeps.
TEST_F(GamePaths, WithoutACurrentActivityLinksAndPhotosFailAndSaySo) {
    jvmtest::clearActivity();
    game::android::openViewIntent("https://lumenhollow.games/privacy");
    EXPECT_TRUE(hasPrefix(g.log.lines(), "Opening https://lumenhollow.games/privacy through a view intent failed: "));
    EXPECT_FALSE(android.openLink("https://lumenhollow.games/privacy"));
    EXPECT_THROW(photo(), rt::JavaError);
    EXPECT_FALSE(permissions->isPermitted(kStorage));
    EXPECT_TRUE(named(jvmtest::recorded(), "android.content.Context.startActivity").empty());
    EXPECT_EQ(bridge->liveHandles(), 0u);
}

// Thousands of exports and links from native code with no Java frame under it, where every
// local reference left behind would pile up in one frame: -Xcheck:jni warns past the
// frame's capacity (TearDown fails on any warning), and the handles stay as the game keeps.
TEST_F(GamePaths, ThousandsOfExportsAndLinksLeaveNoReferenceBehind) {
    // The test's thread is a native one: a local reference left behind lives until it ends.
    const int before = jvmtest::liveLocalReferences();
    ASSERT_GE(before, 0) << "the VM's tool interface counts no references";
    // Each round makes one photo and two links, the links by the game's own intent and by the
    // app's opener, which gives the 2000 files and 4000 starts checked below.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_FALSE(photo().empty()) << i;
        game::android::openViewIntent("https://lumenhollow.games/privacy");
        ASSERT_TRUE(android.openLink("https://lumenhollow.games/privacy"));
    }
    // The full count also shows that photos saved in quick succession do not overwrite one
    // another.
    EXPECT_EQ(files(gallery).size(), 2000u);
    EXPECT_EQ(named(jvmtest::recorded(), "android.content.Context.startActivity").size(), 4000u);
    EXPECT_EQ(jvmtest::liveLocalReferences(), before);
    EXPECT_EQ(bridge->liveHandles(), 2u);
}

TEST_F(GamePaths, TheReferenceCountSeesALeak) {
    // The count the test above leans on sees locals left behind, and sees them go.
    JNIEnv* e = jvmtest::env();
    // The frame has room for the 64 references and the class, 65 in all. A smaller one could draw
    // a warning from the VM's checks, and any warning fails TearDown.
    ASSERT_EQ(e->PushLocalFrame(80), 0);
    const int before = jvmtest::liveLocalReferences();
    jclass c = e->FindClass("java/lang/Object");
    for (int i = 0; i < 64; ++i) e->NewLocalRef(c);
    // The class reference counts as well, so the true rise is at least 65; the check asks only for
    // the 64 made on purpose.
    EXPECT_GE(jvmtest::liveLocalReferences() - before, 64);
    e->PopLocalFrame(nullptr);
    EXPECT_EQ(jvmtest::liveLocalReferences(), before);
}

TEST_F(GamePaths, ASecondNativeThreadAttachesForItsCallsAndDetachesWhenItEnds) {
    // Looks for the name in the printed set of the VM's live threads, since a thread's text form
    // includes its name. The references are deleted by hand because a native thread has no Java
    // frame whose return would free them.
    auto threadNamed = [](JNIEnv* e, const char* name) {
        jclass t = e->FindClass("java/lang/Thread");
        jmethodID all = e->GetStaticMethodID(t, "getAllStackTraces", "()Ljava/util/Map;");
        jobject map = e->CallStaticObjectMethod(t, all);
        EXPECT_FALSE(e->ExceptionCheck());
        jclass m = e->FindClass("java/util/Map");
        jobject keys = e->CallObjectMethod(map, e->GetMethodID(m, "keySet", "()Ljava/util/Set;"));
        EXPECT_FALSE(e->ExceptionCheck());
        jclass obj = e->FindClass("java/lang/Object");
        jstring text =
            static_cast<jstring>(e->CallObjectMethod(keys, e->GetMethodID(obj, "toString", "()Ljava/lang/String;")));
        EXPECT_FALSE(e->ExceptionCheck());
        bool found = rt::fromJavaString(e, text).find(name) != std::string::npos;
        for (jobject r : {static_cast<jobject>(t), map, static_cast<jobject>(m), keys, static_cast<jobject>(obj),
                          static_cast<jobject>(text)})
            e->DeleteLocalRef(r);
        return found;
    };
    bool detachedBefore = false, attachedDuring = false;
    std::string uri;
    std::thread worker([&] {
        JNIEnv* none = nullptr;
        // GetEnv only reports the state and does not attach the thread, so this has to come before
        // the first call through the bridge.
        detachedBefore = jvmtest::vm()->GetEnv(reinterpret_cast<void**>(&none), JNI_VERSION_1_6) == JNI_EDETACHED;
        game::android::openViewIntent("https://lumenhollow.games/privacy");
        uri = photo();
        // This must be asked from inside the worker, while it is still running; after the join the
        // thread is gone from the list.
        attachedDuring = threadNamed(bridge->env(), "dressup native");
    });
    // The join makes the worker's results readable here and lets its detaching at thread end
    // finish before the list is read again.
    worker.join();
    EXPECT_TRUE(detachedBefore);
    EXPECT_TRUE(attachedDuring);
    EXPECT_FALSE(uri.empty());
    EXPECT_EQ(named(jvmtest::recorded(), "android.content.Context.startActivity").size(), 1u);
    EXPECT_FALSE(threadNamed(jvmtest::env(), "dressup native"));
    // The handles the worker made are the bridge's, and serve the main thread as well.
    EXPECT_FALSE(photo().empty());
    // One file is the worker's and one the main thread's, the second made with the activity the
    // worker had already fetched.
    EXPECT_EQ(files(gallery).size(), 2u);
}

}  // namespace
