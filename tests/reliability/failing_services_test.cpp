// Platform services that fail for a whole session: each leaves a line in the log and the
// game goes on (the menu, the level map, a dress-up scene and its items still work).
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "reliability/real_game.h"
#include "rt/desktop_app.h"
#include "rt/settings.h"
#include "rt/visual.h"

namespace reliability {
namespace {

class FailingServices : public RealGame {
protected:
    // From the menu to the first dress-up scene and one item on: the game still plays.
    void playOn() {
        play("click Canvas/Menu/Play\nwait 1.5");
        EXPECT_EQ(scene(), "LevelMap");
        play("click Canvas/Picture/BoxLeft\nwait 1.5");
        EXPECT_EQ(scene(), "DressUp1");
        play("click Canvas/Wardrobe/PageHair/PanelCoafuri/Item3");
        EXPECT_EQ(classField("PersonajID.IDcoafura"), "3");
    }
};

// --- the ad network -----------------------------------------------------------------------------

struct Network {
    const char* mode;
    const char* failure;  // the controller's line for a failed load
};

class AdNetworkDown : public FailingServices, public ::testing::WithParamInterface<Network> {};

TEST_P(AdNetworkDown, EveryLoadFailsWithALogLineIsRetriedAndTheGamePlaysOn) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.ads = *rt::parseAdsMode(GetParam().mode); });
    play("wait 20");
    std::string failed = std::string("Failed to load interstitial ad (") + GetParam().failure + ")";
    // The first request at start-up, then one retry every 6 seconds.
    EXPECT_GE(count(failed), 3u) << logText();
    EXPECT_EQ(count("Loaded interstitial ad"), 0u);
    playOn();
    // Enough sound-button clicks for an advert, then a scene start that would show one.
    for (int i = 0; i < 6; ++i) play("click Canvas/Wardrobe/PageHair/PanelCoafuri/Item" + std::to_string(1 + i % 4));
    play("scene LevelMap\nwait 1.5");
    EXPECT_EQ(scene(), "LevelMap");
    EXPECT_EQ(count("Showing interstitial ad"), 0u);
    EXPECT_TRUE(engine->running());
}

INSTANTIATE_TEST_SUITE_P(Modes, AdNetworkDown,
                         ::testing::Values(Network{"fail", "No fill"}, Network{"offline", "Network Error"}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(FailingServices, ASlowAdNetworkLoadsLateAndTheGameDoesNotWaitForIt) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.ads = rt::AdsMode::Slow; });
    EXPECT_EQ(count("Requesting interstitial ad..."), 0u);
    play("frames 2");
    EXPECT_EQ(count("Requesting interstitial ad..."), 1u) << logText();
    playOn();  // about four seconds of play while the advert is still loading
    EXPECT_EQ(count("Loaded interstitial ad"), 0u);
    play("wait 8");
    EXPECT_EQ(count("Loaded interstitial ad"), 1u) << logText();
}

// --- the storage permission ---------------------------------------------------------------------

TEST_F(FailingServices, ADeniedPermissionIsLoggedAtEachPhotoAndTheGamePlaysOn) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.permission = rt::PermissionMode::Deny; });
    play("frames 2");
    playOn();
    play("click Canvas/Camera\nwait 1");
    play("click Canvas/Camera\nwait 1");
    EXPECT_EQ(count("Permission denied: android.permission.WRITE_EXTERNAL_STORAGE"), 2u) << logText();
    EXPECT_TRUE(galleryFiles().empty());
    play("click Canvas/Wardrobe/PageHair/PanelCoafuri/Item2");
    EXPECT_EQ(classField("PersonajID.IDcoafura"), "2");
}

TEST_F(FailingServices, APlayerWhoRefusesThePromptIsAskedAgainAtTheNextPhoto) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.permission = rt::PermissionMode::Ask; });
    play("frames 2");
    playOn();
    play("click Canvas/Camera\nframes 2\nclick PermissionPrompt/Dialog/Deny\nframes 2");
    EXPECT_EQ(count("Permission denied: android.permission.WRITE_EXTERNAL_STORAGE"), 1u) << logText();
    play("click Canvas/Camera\nframes 2\nclick PermissionPrompt/Dialog/Allow\nframes 2");
    EXPECT_TRUE(galleryFiles().empty());  // the click that asked takes no photo
    play("click Canvas/Camera\nwait 1");
    EXPECT_EQ(galleryFiles().size(), 1u);
}

// --- the URL opener -----------------------------------------------------------------------------

TEST_F(FailingServices, AMissingUrlOpenerIsLoggedAndTheMenuStillWorks) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.openUrls = true; });
    dynamic_cast<rt::DesktopApp&>(engine->app()).setOpenerProgram("dressup-test-no-such-opener");
    play("frames 2\nclick Canvas/Menu/MoreGames\nframes 2");
    EXPECT_EQ(countStarting("Could not open the address \""), 1u) << logText();
    EXPECT_NE(logText().find("dressup-test-no-such-opener could not be started"), std::string::npos) << logText();
    playOn();
}

// --- missing resources --------------------------------------------------------------------------

// Fonts stay open for the whole process, so this one runs the game binary on its own, on a font
// folder that has only the fallback family: the missing faces are named with their packages
// and the texts drawn with what is there.
TEST_F(FailingServices, WithoutItsFontsTheGameLogsItAndPlaysOn) {
    fs::path fonts = work / "fonts";
    fs::create_directories(fonts);
    fs::create_directory_symlink("/usr/share/fonts/truetype/dejavu", fonts / "dejavu");
    storeAge(20);
    fs::path script = work / "play.play", logFile = work / "game.log";
    std::ofstream(script) << "frames 3\nclick Canvas/Menu/Play\nwait 1.5\nexpect-scene LevelMap\n"
                             "click Canvas/Picture/BoxLeft\nwait 1.5\nexpect-scene DressUp1\n";
    std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DRESSUP_FONT_ROOT=") +
                          fonts.string() + " " + DRESSUP_GAME +
                          " --headless --size 480x270 --no-open --today 2026-12-23" + " --data-dir " + data.string() +
                          " --gallery-dir " + gallery.string() + " --log " + logFile.string() + " --script " +
                          script.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(logFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::string missing : {"Text: font Comfortaa is missing (in " + (fonts / "comfortaa").string() +
                                    ", Debian package fonts-comfortaa); drawing with " + (fonts / "dejavu").string(),
                                "Text: font Quicksand-Medium is missing (in " + (fonts / "quicksand").string() +
                                    ", Debian package fonts-quicksand); drawing with " + (fonts / "dejavu").string()})
        EXPECT_NE(text.find(missing), std::string::npos) << missing << "\n" << text;
}

TEST_F(FailingServices, AMissingSpriteIsLoggedWhereTheSceneSetsItAndAnItemWithoutOneStillDresses) {
    assetsWithout({"UI/Camera.png", "Sprites/Personaj/Coafura/E-coafura3.png"});
    storeAge(20);
    start();
    play("frames 2");
    playOn();  // hairstyle 3 has no picture: the default one is drawn
    EXPECT_NE(logText().find("UI/Camera"), std::string::npos) << logText();
    play("expect-sprite Canvas/Character/Coafura Sprites/Personaj/Coafura/E-coafura0");
    play(
        "click Canvas/Wardrobe/PageHair/PanelCoafuri/Item4\n"
        "expect-sprite Canvas/Character/Coafura Sprites/Personaj/Coafura/E-coafura4");
}

// --- a full disk or a read-only data folder ---------------------------------------------------

struct DiskFault {
    const char* name;
    rt::FileStep step;
    int error;
};

class FailingDisk : public FailingServices, public ::testing::WithParamInterface<DiskFault> {};

TEST_P(FailingDisk, TheAgeStaysInMemoryTheGamePlaysOnAndTheQuitSaves) {
    start();
    const DiskFault f = GetParam();
    engine->settings().setFaultHook([f](rt::FileStep s) { return s == f.step ? f.error : 0; });
    play(
        "frames 2\n"
        "choose Canvas/AgeGate/AgePanel/Box/Year 21\n"
        "choose Canvas/AgeGate/AgePanel/Box/Month 5\n"
        "choose Canvas/AgeGate/AgePanel/Box/Day 14\n"
        "click Canvas/AgeGate/AgePanel/Box/Ok\n"
        "frames 2");
    EXPECT_EQ(classField("AgeData.Age"), "20");
    EXPECT_EQ(countStarting("Stored settings: "), 2u) << logText();  // the load, the failed save
    EXPECT_NE(logText().find(std::strerror(f.error)), std::string::npos) << logText();
    EXPECT_FALSE(rt::Settings(data / "settings.txt").hasKey("Age"));
    EXPECT_EQ(engine->settings().getInt("Age"), 20);
    playOn();

    engine->settings().setFaultHook({});  // room again: the quit's save goes through
    stop();
    EXPECT_EQ(rt::Settings(data / "settings.txt").getInt("Age"), 20);
    start();
    play("frames 2");
    EXPECT_EQ(classField("AgeData.IsActive"), "False");  // no question at the next start
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDisk,
                         ::testing::Values(DiskFault{"FullDisk", rt::FileStep::Write, ENOSPC},
                                           DiskFault{"ReadOnlyFolder", rt::FileStep::Open, EROFS}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
