// The exit and rate dialogs, the settings form of CloseApp, the outbound links and the
// version label.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/config.h"
#include "game/shell/close_app.h"
#include "game/shell/go_to_link.h"
#include "game/shell/sound_manager.h"
#include "rt/controls.h"
#include "rt/desktop_java_bridge.h"
#include "rt/java_bridge.h"
#include "rt/platform_services.h"
#include "rt/text.h"
#include "support/test_game.h"

namespace {

using game::SoundManager;

// Tests the shell's small components in whole scenes: the CloseApp dialog with its flags, its use
// as a settings form, the GoToLink buttons and the version label. Each scene is JSON text that a
// test registers, loads and runs for one frame, so that the components have started before a
// button is clicked or a slider moved. Results are read from the settings, the log, the opened
// addresses and a quit handler. Tests that point the shared services at local objects point them
// back before those objects go out of scope.
const char* kManager = R"({"name": "GameManager", "components": [{"type": "SoundManager"}, {"type": "AudioSource"}]})";

// The flags are pasted right after the "No" entry, so they must be empty or start with a comma, as
// in ', "RateApp": true'.
std::string dialogScene(const std::string& flags) {
    return std::string(R"({"objects": [)") + kManager + R"(,
        {"name": "MenuClose", "children": [
            {"name": "Exit", "components": [{"type": "CloseApp", "Yes": "./Yes", "No": "./No")" +
           flags + R"(}],
             "children": [
                {"name": "Yes", "rect": {"pos": [-300, 0], "size": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
                {"name": "No", "rect": {"pos": [300, 0], "size": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})";
}

class CloseAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.app.setQuitHandler([this] {
            // The handler notes the state at the moment of quitting, which is how a test can tell
            // that the agreement was stored and the dialog hidden before the quit and not after
            // it. It looks up MenuClose/Exit, so it suits only scenes made by dialogScene; the
            // quit test on the settings form replaces it.
            ++quits;
            rateStoredAtQuit = g.settings.hasKey("RateApp");
            hiddenAtQuit = !g.obj("MenuClose/Exit").active();
            // This handler takes the place of the application's own quit, so it has to pass the
            // request on to the world itself.
            g.world.quit();
        });
    }
    testsupport::TestGame g;
    int quits = 0;
    bool rateStoredAtQuit = false, hiddenAtQuit = false;
};

// Yes and No for each form of the dialog. With both flags, Yes records the agreement and
// hides the dialog before it quits.
TEST_F(CloseAppTest, YesAndNoByTheDialogsFlags) {
    struct Case {
        const char* flags;
        // One listener for recording the agreement plus one for quitting: with RateApp alone both
        // apply and the count is 2, while with CloseAppA false and no RateApp it is 0. A scene
        // that leaves the flags out behaves as CloseAppA true and RateApp false.
        size_t yesListeners;
        bool rates, hides, quitsApp;
    };
    const Case cases[] = {
        {"", 1, false, false, true},
        {R"(, "CloseAppA": false, "RateApp": true)", 1, true, true, false},
        {R"(, "RateApp": true)", 2, true, true, true},
        {R"(, "CloseAppA": false)", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("flags") + c.flags);
        // All the cases share one game, so the stored values and the counter of the previous case
        // must go first.
        g.settings.deleteAll();
        quits = 0;
        g.addScene("D", dialogScene(c.flags));
        g.load("D");
        g.frame();
        EXPECT_EQ(g.obj("MenuClose/Exit/Yes").require<rt::Button>().clicked.listenerCount(), c.yesListeners);

        g.click("MenuClose/Exit/No");
        // No hides the dialog in all four forms, even the one in which Yes does nothing.
        EXPECT_FALSE(g.obj("MenuClose/Exit").active());
        EXPECT_EQ(quits, 0);
        EXPECT_TRUE(g.settings.values().empty());

        // Shown again (as the back key does), the listeners are not added a second time.
        g.obj("MenuClose/Exit").setActive(true);
        g.frame();
        EXPECT_EQ(g.obj("MenuClose/Exit/Yes").require<rt::Button>().clicked.listenerCount(), c.yesListeners);

        g.click("MenuClose/Exit/Yes");
        EXPECT_EQ(g.settings.hasKey("RateApp"), c.rates);
        if (c.rates) {
            EXPECT_EQ(g.settings.getInt("RateApp"), 1);
        }
        EXPECT_EQ(g.settings.values().size(), c.rates ? 1u : 0u) << "nothing else is stored";
        // Recording the agreement is what hides the dialog; in the form that only quits it is
        // still showing at the end.
        EXPECT_EQ(!g.obj("MenuClose/Exit").active(), c.hides);
        EXPECT_EQ(quits, c.quitsApp ? 1 : 0);
        if (c.quitsApp) {
            // These two flags are not reset between cases. They are read only when this case has
            // quit, and the handler has then just set them.
            EXPECT_EQ(rateStoredAtQuit, c.rates);
            EXPECT_EQ(hiddenAtQuit, c.hides);
        }
    }
}

// Each slider reports to CloseApp through its valueChanged entry. The CloseApp entry itself names
// only Yes and No, so the component has to find the two sliders on its own.
const char* kSettingsForm = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "SoundManager"}, {"type": "AudioSource"}]},
    {"name": "Settings", "components": [{"type": "CloseApp", "Yes": "./Yes", "No": "./No"}], "children": [
        {"name": "Form", "children": [
            {"name": "Title"},
            {"name": "SoundSlider", "rect": {"pos": [0, -100], "size": [400, 40]}, "components": [{"type": "Image"},
                {"type": "Slider", "valueChanged": [{"target": "Settings", "component": "CloseApp", "op": "ChangeSoundVolume"}]}]},
            {"name": "MusicSlider", "rect": {"pos": [0, 100], "size": [400, 40]}, "components": [{"type": "Image"},
                {"type": "Slider", "valueChanged": [{"target": "Settings", "component": "CloseApp", "op": "ChangeMusicVolume"}]}]}]},
        {"name": "Yes", "rect": {"pos": [-300, 300], "size": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "No", "rect": {"pos": [300, 300], "size": [200, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";

TEST_F(CloseAppTest, SettingsFormShowsAndChangesTheVolumes) {
    g.addScene("S", kSettingsForm);
    // Stored before the scene loads, so the form must pick the value up at its start.
    g.settings.setFloat("MusicVolume", 0.2f);
    g.load("S");
    g.frame();
    auto& app = g.obj("Settings").require<game::CloseApp>();
    auto& music = g.obj("Settings/Form/MusicSlider").require<rt::Slider>();
    auto& sound = g.obj("Settings/Form/SoundSlider").require<rt::Slider>();
    // Compares addresses, so two sliders assigned the wrong way round would be caught.
    EXPECT_EQ(app.SliderMusic.get(), &music);
    EXPECT_EQ(app.SliderSound.get(), &sound);
    EXPECT_FLOAT_EQ(music.value(), 0.2f);
    // Nothing was stored for the sound, so its slider shows the full default volume.
    EXPECT_FLOAT_EQ(sound.value(), 1.0f);

    music.setValue(0.3f);  // as a drag would
    // One change has to reach three places: the static value, the source already playing, and the
    // settings.
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::musicSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(g.settings.getFloat("MusicVolume"), 0.3f);

    sound.setValue(0.6f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume, 0.6f);
    EXPECT_FLOAT_EQ(g.settings.getFloat("SoundVolume"), 0.6f);
    // The music source keeps its 0.3, so the sound slider does not touch it.
    EXPECT_FLOAT_EQ(SoundManager::musicSource->volume(), 0.3f);
}

// Quitting saves the stored settings first, so a volume set just before is kept.
TEST_F(CloseAppTest, QuittingKeepsAVolumeSetJustBefore) {
    auto file = std::filesystem::path(testing::TempDir()) / "shell_quit_settings.txt";
    // A file left by an earlier run could already hold 0.35 and let the test pass without any
    // saving.
    std::filesystem::remove(file);
    rt::Settings stored(file);
    rt::services().settings = &stored;
    g.app.setQuitHandler(nullptr);  // the application's own quit: save, then quit
    g.addScene("S", kSettingsForm);
    g.load("S");
    g.frame();
    g.obj("Settings/Form/MusicSlider").require<rt::Slider>().setValue(0.35f);
    g.click("Settings/Yes");
    EXPECT_TRUE(g.world.quitRequested());
    // A second object reads the file afresh, so the value must really have been written. The
    // fallback of -1 is no volume, so a missing key fails the check instead of looking like a
    // valid setting.
    rt::Settings reread(file);
    EXPECT_FLOAT_EQ(reread.getFloat("MusicVolume", -1), 0.35f);
    // stored is destroyed at the end of this test, so the shared pointer must go back to the
    // fixture's settings first.
    rt::services().settings = &g.settings;
}

// Reports Android as its platform, so that Yes takes the Java path on a desktop machine.
class AndroidApp : public rt::App {
public:
    rt::Platform platform() const override { return rt::Platform::Android; }
};

// On Android Yes ends the process through System.exit(0), after saving the stored settings.
TEST_F(CloseAppTest, AndroidYesSavesThenExitsThroughJava) {
    auto file = std::filesystem::path(testing::TempDir()) / "shell_android_settings.txt";
    std::filesystem::remove(file);
    rt::Settings stored(file);
    AndroidApp android;
    android.setUrlOpener([](const std::string&) { return true; });
    // Starts at -1 so that a hook that was never called cannot be mistaken for an exit with code
    // 0.
    int exitCode = -1;
    bool savedAtExit = false;
    rt::DesktopJavaBridge bridge(rt::DesktopJavaBridge::Config{.galleryDir = testing::TempDir(),
                                                               .activityClass = game::config::kActivityClass,
                                                               .app = &android,
                                                               .exitHook = [&](int code) {
                                                                   exitCode = code;
                                                                   // The file was removed at the start, so finding it
                                                                   // here proves that the saving came before the exit.
                                                                   // On a real device nothing could be saved after this
                                                                   // call.
                                                                   savedAtExit = std::filesystem::exists(file);
                                                               }});
    rt::services().settings = &stored;
    rt::platformServices().app = &android;
    rt::platformServices().java = &bridge;

    g.addScene("D", dialogScene(""));
    g.load("D");
    g.frame();
    stored.setFloat("SoundVolume", 0.4f);
    g.click("MenuClose/Exit/Yes");
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(savedAtExit);
    EXPECT_EQ(quits, 0) << "the runtime's quit is not used on Android";
    EXPECT_FLOAT_EQ(rt::Settings(file).getFloat("SoundVolume", -1), 0.4f);

    // The services still point at locals of this test, which are about to be destroyed; all three
    // pointers must be changed back before it returns.
    rt::services().settings = &g.settings;
    rt::platformServices().app = &g.app;
    rt::platformServices().java = nullptr;
}

// --- links -------------------------------------------------------------------------------

const char* kLinks = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "SoundManager"}, {"type": "AudioSource"}]},
    {"name": "More", "rect": {"pos": [-600, 0], "size": [150, 150]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "GoToLink", "Select": 0}]},
    {"name": "Rating", "rect": {"pos": [-200, 0], "size": [150, 150]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "GoToLink", "Select": 1}]},
    {"name": "Policy", "rect": {"pos": [200, 0], "size": [150, 150]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "GoToLink", "Select": 2}]},
    {"name": "Odd", "rect": {"pos": [600, 0], "size": [150, 150]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "GoToLink", "Select": 7}]},
    {"name": "Version", "components": [{"type": "Text"}, {"type": "VersionUpdate"}]},
    {"name": "Idle", "components": [{"type": "RateScript"}, {"type": "TestCompression"}, {"type": "SoundControl"}, {"type": "AnimatieIn", "Left": 4}]}]})";

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.addScene("L", kLinks);
        g.load("L");
        g.frame();
    }
    testsupport::TestGame g;
};

TEST_F(LinksTest, EachSelectOpensItsAddress) {
    // The store address is not a constant: it is made of a fixed prefix and the application's own
    // identifier.
    const std::string rate = std::string(game::config::kStoreDetailsPrefix) + g.app.identifier();
    struct Case {
        const char* button;
        std::string url;
    };
    // In the scene these three buttons carry Select 0, 1 and 2, in the same order as here.
    const Case cases[] = {
        {"More", game::config::kStoreDeveloperPage}, {"Rating", rate}, {"Policy", game::config::kPrivacyPolicyPage}};
    for (const Case& c : cases) {
        g.click(c.button);
        // back() on an empty list is undefined, so the test has to stop here if the click opened
        // nothing.
        ASSERT_FALSE(g.app.openedUrls().empty()) << c.button;
        EXPECT_EQ(g.app.openedUrls().back(), c.url) << c.button;
    }
    // Checks the finished address as well, because the expected value is built from the same
    // prefix constant and would follow it if that changed.
    EXPECT_NE(rate.find("/store/apps/details?id=" + g.app.identifier()), std::string::npos);
    // Three clicks and three addresses, so no click opened more than one.
    EXPECT_EQ(g.app.openedUrls().size(), 3u);
}

TEST_F(LinksTest, SelectOutOfRangeOpensNothing) {
    // Drops the lines from loading, so that the empty log below speaks for the click alone.
    g.log.clear();
    g.click("Odd");
    EXPECT_TRUE(g.app.openedUrls().empty());
    EXPECT_TRUE(g.log.lines().empty());
}

// The addresses are read at each click.
TEST_F(LinksTest, AddressesAreReadAtEachClick) {
    // Changed after the scene has started, so a component that had copied the address at its start
    // would still open the old one.
    SoundManager::LinkMore = "https://example.org/more";
    g.click("More");
    ASSERT_EQ(g.app.openedUrls().size(), 1u);
    EXPECT_EQ(g.app.openedUrls()[0], "https://example.org/more");
}

// Without the Java bridge (desktop) the view intent cannot be made: logged, nothing opened.
TEST_F(LinksTest, OpenRateLinkWithoutTheBridgeIsLogged) {
    g.log.clear();
    // Called directly because a click on this button takes another path, which opens the address
    // through the application and needs no bridge.
    g.obj("Rating").require<game::GoToLink>().OpenRateLink();
    EXPECT_TRUE(g.app.openedUrls().empty());
    EXPECT_EQ(g.log.lines().size(), 1u);
}

TEST_F(LinksTest, VersionLabelShowsTheApplicationVersion) {
    // With an empty version the label "V:" alone would satisfy the next check.
    EXPECT_FALSE(g.app.version().empty());
    EXPECT_EQ(g.obj("Version").require<rt::Text>().text(), "V:" + g.app.version());
}

TEST_F(LinksTest, ComponentsWithoutBehaviourLoadAndRunQuietly) {
    g.log.clear();
    // Three further frames give the components on Idle, one of them with a Left value of 4, time
    // to log something if they were going to.
    g.frames(3);
    EXPECT_TRUE(g.log.lines().empty());
}

}  // namespace
