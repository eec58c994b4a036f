// The player's changes to the stored settings are on disk as soon as they are made, so an app
// ended without warning (a phone ending it in the background, a crash) keeps them. A kill runs
// no code at all: the data folder as it stands right after the change is what the next start
// finds, so each case copies it at that moment and starts the game over the copy.
#include <gtest/gtest.h>

#include "real_game.h"
#include "rt/desktop_ads.h"
#include "rt/platform_services.h"
#include "rt/settings.h"
#include "rt/ui_events.h"

namespace reliability {
namespace {

class SettingsKept : public RealGame {
protected:
    // The data folder as a kill at this moment leaves it.
    fs::path dataAfterKill() {
        fs::path copy = work / ("killed" + std::to_string(kills++));
        fs::copy(data, copy, fs::copy_options::recursive);
        return copy;
    }
    // A new start of the game over that folder; the game before it never writes there.
    void restartOn(const fs::path& folder) {
        start([&](rt::EngineOptions& o) { o.dataDir = folder; });
    }
    std::vector<rt::AdRequestRecord> adRequests() const {
        return dynamic_cast<rt::DesktopAdSdk&>(*rt::platformServices().ads).requests();
    }
    rt::Vec2 onSlider(const std::string& path, float t) {
        rt::SceneObject* o = engine->world().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        rt::Rect r = o ? rt::ui::screenRect(*o) : rt::Rect{};
        return {r.x + t * r.w, r.y + r.h / 2};
    }
    int writes = 0;
    void countWrites() {
        engine->settings().setFaultHook([this](rt::FileStep s) {
            writes += s == rt::FileStep::Rename;
            return 0;
        });
    }
    int kills = 0;
    static constexpr const char* kMusic = "Canvas/Settings/SettingsPanel/MusicSlider";
};

struct Change {
    const char* what;
    const char* script;  // from the main menu, the settings overlay closed
    const char* key;
    const char* value;  // as expect-setting reads it
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class SettingsKeptAfterAKill : public SettingsKept, public ::testing::WithParamInterface<Change> {};

TEST_P(SettingsKeptAfterAKill, TheChangeIsThereAtTheNextStart) {
    const Change& c = GetParam();
    storeAge(20);
    start();
    play("frames 2\nexpect-setting AdConsent 1");
    play(c.script);
    play(std::string("expect-setting ") + c.key + " " + c.value);

    restartOn(dataAfterKill());
    play("frames 2");
    play(std::string("expect-setting ") + c.key + " " + c.value);
}

INSTANTIATE_TEST_SUITE_P(Changes, SettingsKeptAfterAKill,
                         ::testing::Values(Change{"ConsentWithdrawn",
                                                  "click Canvas/Menu/Settings\n"
                                                  "click Canvas/Settings/SettingsPanel/PrivacySettings\n"
                                                  "click Canvas/Settings/ConsentPage/WithdrawConsent\n"
                                                  "click Canvas/Settings/WithdrawPage/YesWithdraw",
                                                  "AdConsent", "0"},
                                           Change{"ConsentRefused",
                                                  "click Canvas/Menu/Settings\n"
                                                  "click Canvas/Settings/SettingsPanel/PrivacySettings\n"
                                                  "click Canvas/Settings/ConsentPage/Choices/NoConsent",
                                                  "AdConsent", "0"},
                                           Change{"MusicVolume",
                                                  "click Canvas/Menu/Settings\n"
                                                  "slide Canvas/Settings/SettingsPanel/MusicSlider 0.25",
                                                  "MusicVolume", "0.25"},
                                           Change{"SoundVolume",
                                                  "click Canvas/Menu/Settings\n"
                                                  "slide Canvas/Settings/SettingsPanel/SoundSlider 0.5",
                                                  "SoundVolume", "0.5"},
                                           Change{"Rated", "click Canvas/Menu/Rate\nclick Canvas/RateDialog/Box/Yes",
                                                  "RateApp", "1"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsKept, AfterAWithdrawnConsentAndAKillTheAdvertsAreNotPersonalised) {
    storeAge(20);
    start();
    play(
        "frames 2\n"
        "click Canvas/Menu/Settings\n"
        "click Canvas/Settings/SettingsPanel/PrivacySettings\n"
        "click Canvas/Settings/ConsentPage/WithdrawConsent\n"
        "click Canvas/Settings/WithdrawPage/YesWithdraw");

    restartOn(dataAfterKill());
    play("frames 2\nexpect-state AdMob.AdConsent False");
    auto requests = adRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().extra("npa"), std::optional<std::string>("1"));
}

TEST_F(SettingsKept, ADragWritesAFewTimesAndStoresWhereItEnds) {
    storeAge(20);
    start();
    play("frames 2\nclick Canvas/Menu/Settings");
    countWrites();
    rt::Vec2 from = onSlider(kMusic, 0.9f), to = onSlider(kMusic, 0.1f);
    // 96 frames of 1/24 s: four seconds, a step every frame.
    play("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
         std::to_string(to.y) + " 96");
    float end = engine->settings().getFloat("MusicVolume");
    EXPECT_LT(end, 0.2f);
    EXPECT_GE(writes, 2);
    EXPECT_LE(writes, 6);  // once a second and at the release, not once a step
    EXPECT_EQ(rt::Settings(dataAfterKill() / "settings.txt").getFloat("MusicVolume"), end);
}

TEST_F(SettingsKept, LosingTheFocusMidDragSavesWhatIsUnsaved) {
    storeAge(20);
    start();
    play("frames 2\nclick Canvas/Menu/Settings");
    rt::Input& input = engine->input();
    input.pushPointer({rt::PointerEvent::Down, onSlider(kMusic, 0.8f)});
    play("frames 1");
    input.pushPointer({rt::PointerEvent::Move, onSlider(kMusic, 0.3f)});
    play("frames 1");  // within the second after the press's save: waiting
    float moved = engine->settings().getFloat("MusicVolume");
    ASSERT_NE(rt::Settings(dataAfterKill() / "settings.txt").getFloat("MusicVolume"), moved);

    input.pushLeftForeground();
    play("frames 1");
    EXPECT_EQ(rt::Settings(dataAfterKill() / "settings.txt").getFloat("MusicVolume"), moved);
}

TEST_F(SettingsKept, ADamagedVolumeIsClampedAndWrittenBackClamped) {
    std::ofstream(data / "settings.txt") << "Age = int:20\nMusicVolume = float:7\nSoundVolume = float:nan\n";
    start();
    play("frames 2\nexpect-state SoundManager.MusicVolume 1\nexpect-state SoundManager.SoundVolume 1");
    const std::string file = (data / "settings.txt").string();
    EXPECT_EQ(count("Stored settings: " + file + ": \"MusicVolume\" is 7, not within 0 to 1; taking 1."), 1u)
        << logText();
    EXPECT_EQ(count("Stored settings: " + file + ": \"SoundVolume\" is nan, not within 0 to 1; taking 1."), 1u)
        << logText();
    rt::Settings onDisk(dataAfterKill() / "settings.txt");  // the start saves it (the age is known)
    EXPECT_EQ(onDisk.getFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(onDisk.getFloat("SoundVolume"), 1.0f);
}

}  // namespace
}  // namespace reliability
