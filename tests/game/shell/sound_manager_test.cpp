// The game manager over fixture scene runs: the scene count, the counters and their log
// lines, the main-menu reset, the back key, the stored volumes and the manager's survival.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/settings_menu.h"
#include "game/config.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/shell/sound_manager.h"
#include "overlay_fixture.h"
#include "rt/audio.h"
#include "rt/registry.h"
#include "support/test_game.h"

namespace {

using game::SoundManager;

const char* kManager = R"({"name": "GameManager", "components": [
        {"type": "SoundManager", "efxSource": "./Effects"}, {"type": "AudioSource", "loop": true}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]}]})";
const char* kMenuClose = R"({"name": "MenuClose", "children": [{"name": "ExitDialog", "active": false}]})";

std::string scene(std::vector<std::string> objects) {
    std::string s = R"({"objects": [)";
    for (size_t i = 0; i < objects.size(); ++i) s += (i ? "," : "") + objects[i];
    return s + "]}";
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.addScene("MainMenu", scene({kManager, kMenuClose}));
        for (const char* n : {"A", "B", "C"}) g.addScene(n, scene({kMenuClose}));
        g.addScene("WithOverlay", scene({kMenuClose, shelltest::overlayObject()}));
        g.addScene("NoExitDialog", scene({R"({"name": "Floor"})"}));
        g.addScene("SecondManager", scene({kManager, kMenuClose}));
    }
    // Loads the scene and runs its first frame; returns the log lines written meanwhile.
    std::vector<std::string> enter(const std::string& name) {
        g.log.clear();
        g.load(name);
        g.frame();
        return g.log.lines();
    }
    rt::AudioSource& music() { return *SoundManager::musicSource; }
    bool exitShown() { return g.world.find("ExitDialog") != nullptr; }

    testsupport::TestGame g;
};

using Lines = std::vector<std::string>;

// LevelNr over a run MainMenu, A, B, MainMenu, C, with its log lines.
TEST_F(SoundManagerTest, LevelNrCountsSceneChangesSinceTheMainMenu) {
    struct Step {
        const char* scene;
        int level;  // after the scene's first frame
        Lines lines;
    };
    const Step run[] = {
        {"MainMenu", 0, {"0 0 0"}},
        {"A", 1, {"1"}},
        {"B", 2, {"2"}},
        {"MainMenu", 1, {"0 0 0", "1"}},  // the scene's own copy resets, then the change is counted
        {"C", 1, {"1"}},
    };
    for (const Step& s : run) {
        SoundManager::NrClick1 = 3;
        SoundManager::NrClick2 = 4;
        SoundManager::NrClick3 = 5;
        EXPECT_EQ(enter(s.scene), s.lines) << s.scene;
        EXPECT_EQ(SoundManager::LevelNr, s.level) << s.scene;
        bool menu = std::string(s.scene) == "MainMenu";
        EXPECT_EQ(SoundManager::NrClick1, menu ? 0 : 3) << s.scene;
        EXPECT_EQ(SoundManager::NrClick2, menu ? 0 : 4) << s.scene;
        EXPECT_EQ(SoundManager::NrClick3, menu ? 0 : 5) << s.scene;
        g.log.clear();
        g.frames(3);
        EXPECT_EQ(SoundManager::LevelNr, menu ? 0 : s.level) << "later frames in " << s.scene;
        EXPECT_TRUE(g.log.lines().empty()) << s.scene;
    }
}

TEST_F(SoundManagerTest, ReloadingTheSameSceneIsNotCounted) {
    enter("MainMenu");
    enter("A");
    ASSERT_EQ(SoundManager::LevelNr, 1);
    EXPECT_EQ(enter("A"), Lines{});
    EXPECT_EQ(SoundManager::LevelNr, 1);
}

// The scene's own copy of the manager removes itself: one manager, one music player that
// keeps playing; outside the main menu the counters are left alone.
TEST_F(SoundManagerTest, LaterCopiesRemoveThemselves) {
    enter("MainMenu");
    music().clip = std::make_shared<rt::AudioClip>("Music/Theme", "");
    music().play();
    SoundManager* first = SoundManager::instance.get();
    enter("A");
    SoundManager::NrClick1 = 2;
    EXPECT_EQ(enter("SecondManager"), Lines{"2"});
    EXPECT_EQ(SoundManager::NrClick1, 2);
    enter("MainMenu");
    g.frame();
    EXPECT_EQ(SoundManager::instance.get(), first);
    EXPECT_EQ(g.world.allOfType<SoundManager>().size(), 1u);
    ASSERT_EQ(g.audio.history().size(), 1u) << "the music was not started again";
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(g.world.survivors().size(), 1u);
}

// While the main menu is shown both outfits are emptied every frame; in the first frame after
// leaving it the reset runs once more, then the outfit is left alone.
TEST_F(SoundManagerTest, MainMenuEmptiesBothOutfits) {
    enter("MainMenu");
    game::PersonajID::IDfusta = 3;
    game::PersonajID::IDcoafura = 2;
    game::PersonajID::Extensii = true;
    game::PersonajID::IDcoafuraEF = true;
    game::PersonajID2::IDjacheta = 4;
    game::PersonajID2::IDcoafuraES = true;
    g.frame();
    EXPECT_EQ(game::PersonajID::IDfusta, 0);
    EXPECT_EQ(game::PersonajID::IDcoafura, 0);
    EXPECT_FALSE(game::PersonajID::Extensii);
    EXPECT_FALSE(game::PersonajID::IDcoafuraEF);
    EXPECT_EQ(game::PersonajID2::IDjacheta, 0);
    EXPECT_FALSE(game::PersonajID2::IDcoafuraES);

    g.load("A");
    game::PersonajID::IDmakeup = 5;  // chosen before A's first frame
    g.frame();
    EXPECT_EQ(game::PersonajID::IDmakeup, 0);
    game::PersonajID::IDmakeup = 5;
    game::PersonajID2::IDcolier = 1;
    g.frames(3);
    EXPECT_EQ(game::PersonajID::IDmakeup, 5);
    EXPECT_EQ(game::PersonajID2::IDcolier, 1);
}

// Each back key opens the exit dialog, which stays open when pressed again.
TEST_F(SoundManagerTest, BackKeysShowTheExitDialog) {
    for (rt::Key key : {rt::Key::Escape, rt::Key::Home, rt::Key::Menu}) {
        enter("MainMenu");
        enter("A");
        ASSERT_FALSE(exitShown());
        g.pressKey(key);
        g.frame();
        EXPECT_TRUE(exitShown()) << static_cast<int>(key);
        g.pressKey(key);
        g.frame();
        EXPECT_TRUE(exitShown()) << static_cast<int>(key);
    }
}

// With the settings overlay open the key only closes it: that frame's reset and count wait
// for the next frame, and the exit dialog stays hidden.
TEST_F(SoundManagerTest, BackKeyClosesAnOpenOverlayFirst) {
    enter("MainMenu");
    g.load("WithOverlay");
    ASSERT_TRUE(game::SettingsMenu::IsOpen());
    g.log.clear();
    g.pressKey(rt::Key::Escape);
    g.frame();  // the scene-change frame
    EXPECT_FALSE(game::SettingsMenu::IsOpen());
    EXPECT_FALSE(g.obj("Overlay").active());
    EXPECT_FALSE(exitShown());
    EXPECT_EQ(SoundManager::LevelNr, 0);
    EXPECT_TRUE(g.log.lines().empty());
    g.frame();
    EXPECT_EQ(SoundManager::LevelNr, 1);
    EXPECT_EQ(g.log.lines(), Lines{"1"});
    g.pressKey(rt::Key::Escape);  // closed now: the key opens the exit dialog
    g.frame();
    EXPECT_TRUE(exitShown());
}

// Without the overlay, the key in a scene-change frame opens the dialog and the change is
// still counted; in a scene without "MenuClose" it does nothing and counting goes on.
TEST_F(SoundManagerTest, BackKeyInASceneChangeFrame) {
    for (const char* target : {"A", "NoExitDialog"}) {
        enter("MainMenu");
        g.log.clear();
        g.load(target);
        g.pressKey(rt::Key::Escape);
        g.frame();
        EXPECT_EQ(SoundManager::LevelNr, 1) << target;
        EXPECT_EQ(g.log.lines(), Lines{"1"}) << target;
        EXPECT_EQ(exitShown(), std::string(target) == "A");
    }
}

// A "MenuClose" without a child is a broken scene: logged, and the frame goes on.
TEST_F(SoundManagerTest, BrokenExitDialogIsLogged) {
    g.addScene("Broken", scene({R"({"name": "MenuClose"})"}));
    enter("MainMenu");
    g.load("Broken");
    g.pressKey(rt::Key::Escape);
    g.log.clear();
    g.frame();
    auto lines = g.log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("index out of range: "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "1");
}

TEST_F(SoundManagerTest, StartSetsFrameRateLinksAndSurvival) {
    g.app.setFrameRate(60);
    enter("MainMenu");
    EXPECT_EQ(g.app.frameRate(), 24);
    EXPECT_EQ(SoundManager::LinkRate, std::string(game::config::kStoreDetailsPrefix) + g.app.identifier());
    EXPECT_EQ(SoundManager::LinkMore, game::config::kStoreDeveloperPage);
    EXPECT_EQ(SoundManager::LinkPolicy, game::config::kPrivacyPolicyPage);
    EXPECT_NE(SoundManager::LinkRate.find("/store/apps/details?id="), std::string::npos);
    EXPECT_NE(SoundManager::LinkMore.find("/store/apps/developer?id="), std::string::npos);
    ASSERT_EQ(g.world.survivors().size(), 1u);
    EXPECT_EQ(g.world.survivors()[0]->name(), "GameManager");
    EXPECT_EQ(SoundManager::musicSource.get(), g.obj("GameManager").get<rt::AudioSource>());
}

// The stored volumes are read on start, in one guarded step.
TEST_F(SoundManagerTest, StoredVolumesAreReadOnStart) {
    struct Case {
        const char* name;
        void (*store)(rt::Settings&);
        float music, sound;
        bool errorLogged;
    };
    const Case cases[] = {
        {"first run", [](rt::Settings&) {}, 1, 1, false},
        {"music only", [](rt::Settings& s) { s.setFloat("MusicVolume", 0.25f); }, 0.25f, 1, false},
        {"sound only", [](rt::Settings& s) { s.setFloat("SoundVolume", 0.5f); }, 1, 0.5f, false},
        {"both",
         [](rt::Settings& s) {
             s.setFloat("MusicVolume", 0.1f);
             s.setFloat("SoundVolume", 0.2f);
         },
         0.1f, 0.2f, false},
        {"music unreadable",
         [](rt::Settings& s) {
             s.setString("MusicVolume", "loud");
             s.setFloat("SoundVolume", 0.5f);
         },
         1, 1, true},
        {"sound unreadable",
         [](rt::Settings& s) {
             s.setFloat("MusicVolume", 0.75f);
             s.setInt("SoundVolume", 1);
         },
         0.75f, 1, true},
    };
    for (const Case& c : cases) {
        testsupport::TestGame game;
        game.addScene("MainMenu", scene({kManager}));
        c.store(game.settings);
        game.load("MainMenu");
        // The music plays at the stored level from its first sample, before the start step.
        EXPECT_FLOAT_EQ(game.obj("GameManager").get<rt::AudioSource>()->volume(), c.music) << c.name;
        game.log.clear();
        game.frame();
        EXPECT_FLOAT_EQ(SoundManager::MusicVolume, c.music) << c.name;
        EXPECT_FLOAT_EQ(SoundManager::SoundVolume, c.sound) << c.name;
        EXPECT_FLOAT_EQ(SoundManager::musicSource->volume(), c.music) << c.name;
        auto lines = game.log.lines();
        EXPECT_EQ(lines.size(), c.errorLogged ? 1u : 0u) << c.name;
        if (c.errorLogged && !lines.empty()) {
            EXPECT_NE(lines[0].find("wrong type: "), std::string::npos) << lines[0];
        }
        // The start completed: the manager counts the next scene.
        EXPECT_EQ(game.app.frameRate(), 24) << c.name;
    }
}

TEST_F(SoundManagerTest, ChangeMusicVolumeAppliesWithoutStoring) {
    enter("MainMenu");
    SoundManager::MusicVolume = 0.4f;
    SoundManager::ChangeMusicVolume();
    EXPECT_FLOAT_EQ(music().volume(), 0.4f);
    EXPECT_FALSE(g.settings.hasKey("MusicVolume"));
}

TEST_F(SoundManagerTest, PlaySinglePlaysTheClipOnTheEffectsPlayer) {
    enter("MainMenu");
    auto clip = std::make_shared<rt::AudioClip>("Sounds/Pop", "");
    SoundManager::instance->PlaySingle(clip);
    auto& efx = g.obj("GameManager/Effects").require<rt::AudioSource>();
    EXPECT_EQ(efx.clip, clip);
    ASSERT_EQ(g.audio.history().size(), 1u);
    EXPECT_EQ(g.audio.history()[0].clip, "Sounds/Pop");

    // Bound in a scene, the control passes the clip's path; a missing one is named in the log.
    const rt::OpInfo* op = rt::Registry::instance().find("SoundManager")->op("PlaySingle");
    ASSERT_NE(op, nullptr);
    op->call(*SoundManager::instance, rt::Arg{std::string("Sounds/NoSuchSound")});
    EXPECT_TRUE(g.log.contains("PlaySingle: no sound at \"Sounds/NoSuchSound\""));
    EXPECT_EQ(g.audio.history().size(), 1u);
}

}  // namespace
