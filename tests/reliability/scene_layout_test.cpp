// The real scenes laid out on real screens: the hint bubbles and controls of the dress-ups and
// the final scene clear of the characters and of each other at every aspect, no hint in a
// photo, and the menu's dialogs holding their contents inside their borders.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "real_game.h"
#include "rt/screen.h"
#include "rt/ui_events.h"

namespace reliability {
namespace {

struct SceneCase {
    const char* scene;
    std::vector<const char*> characters;
    // Controls shown with the hint, each of which must keep clear of the others and of the
    // characters. (The page arrows sit on the page's top corners; the touch-target test keeps
    // their hit areas apart from every other control.)
    std::vector<const char*> controls;
    // Play that brings out the controls shown later (Next after a few clicks, home after the hint).
    const char* more;
};

const SceneCase kScenes[] = {
    {"DressUp1",
     {"Canvas/Character"},
     {"Canvas/Message", "Canvas/Camera", "Canvas/Wardrobe/PageHair", "Canvas/Wardrobe/Dyes/Strip", "Canvas/Next"},
     "click Canvas/Wardrobe/PageHair/PanelCoafuri/Item1\nclick Canvas/Wardrobe/PageHair/PanelCoafuri/Item2\n"
     "click Canvas/Wardrobe/PageHair/PanelCoafuri/Item3\nclick Canvas/Wardrobe/PageHair/PanelCoafuri/Item4\n"
     "click Canvas/Wardrobe/PageHair/PanelCoafuri/Item5\nexpect-active Canvas/Next"},
    {"DressUp2",
     {"Canvas/Character2"},
     {"Canvas/Message", "Canvas/Camera", "Canvas/Wardrobe/PageHair", "Canvas/Wardrobe/Dyes/Strip", "Canvas/Next"},
     "click Canvas/Wardrobe/PageHair/PanelCoafuri2/Item1\nclick Canvas/Wardrobe/PageHair/PanelCoafuri2/Item2\n"
     "click Canvas/Wardrobe/PageHair/PanelCoafuri2/Item3\nexpect-active Canvas/Next"},
    {"Scene4",
     {"Canvas/Character", "Canvas/Character2"},
     {"Canvas/Message", "Canvas/Camera", "Canvas/Home", "Canvas/AlbumButton"},
     "wait 3\nexpect-active Canvas/Home"},
};

const rt::Size kScreens[] = {{1440, 1080}, {1920, 1080}, {2340, 1080}, {2520, 1080}, {3200, 1440}};

bool overlap(rt::Rect a, rt::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(rt::Rect r, rt::Size screen) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.w + 0.5f && r.y + r.h <= screen.h + 0.5f;
}
std::string show(rt::Rect r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h));
}

class SceneLayout : public RealGame {
protected:
    // With an age stored the menu has no age question (its gate removes itself).
    void startOn(const std::string& scene, rt::Size size, bool ageKnown = true) {
        if (ageKnown) storeAge(20);
        start([&](rt::EngineOptions& o) {
            o.scene = scene;
            o.size = size;
            o.ads = rt::AdsMode::Offline;
        });
        play("wait 1.5");  // the bands are open, the hint is up
    }
    rt::Rect rectOf(const std::string& path) {
        rt::SceneObject* o = engine->world().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? rt::ui::screenRect(*o) : rt::Rect{};
    }
    rt::PixelBuffer newestPhoto(const std::set<fs::path>& before) {
        for (auto& f : galleryFiles())
            if (!before.count(f)) {
                std::ifstream in(f, std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                return rt::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            }
        ADD_FAILURE() << "no new photo in " << gallery;
        return {};
    }
    std::set<fs::path> photos() {
        auto f = galleryFiles();
        return {f.begin(), f.end()};
    }
};

TEST_F(SceneLayout, TheHintAndTheControlsKeepClearOfTheCharactersAndOfEachOtherOnEveryScreen) {
    for (const SceneCase& c : kScenes) {
        for (rt::Size screen : kScreens) {
            SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
            startOn(c.scene, screen);
            play("expect-active Canvas/Message");
            play(c.more);
            std::vector<std::pair<std::string, rt::Rect>> controls;
            for (const char* p : c.controls) controls.push_back({p, rectOf(p)});
            for (auto& [path, r] : controls) {
                EXPECT_TRUE(inside(r, screen)) << path << " at " << show(r);
                for (const char* ch : c.characters)
                    EXPECT_FALSE(overlap(r, rectOf(ch)))
                        << path << " at " << show(r) << " covers " << ch << " at " << show(rectOf(ch));
            }
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
                        << controls[i].first << " at " << show(controls[i].second) << " and " << controls[j].first
                        << " at " << show(controls[j].second);
        }
    }
}

// A photo taken while the hint shows is the same, where the hint is, as one taken after it
// has gone: neither its bubble nor its words are in it.
TEST_F(SceneLayout, APhotoTakenWhileTheHintShowsHasNoHintInIt) {
    for (const SceneCase& c : kScenes) {
        SCOPED_TRACE(c.scene);
        const rt::Size screen{1170, 540};
        startOn(c.scene, screen);
        rt::Rect hint = rectOf("Canvas/Message");
        auto before = photos();
        play("expect-active Canvas/Message\nclick Canvas/Camera\nwait 1.5");
        rt::PixelBuffer withHint = newestPhoto(before);
        play("wait 6");  // the hint has played its closing
        before = photos();
        play("click Canvas/Camera\nwait 1");
        rt::PixelBuffer without = newestPhoto(before);
        ASSERT_EQ(withHint.width, screen.w);
        ASSERT_EQ(without.width, screen.w);
        ASSERT_EQ(withHint.channels, without.channels);
        int differing = 0;
        int x0 = std::max(0, int(hint.x)), x1 = std::min(screen.w, int(hint.x + hint.w));
        int y0 = std::max(0, int(hint.y)), y1 = std::min(screen.h, int(hint.y + hint.h));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                size_t at = size_t(y) * withHint.stride() + size_t(x) * size_t(withHint.channels);
                differing += !std::equal(withHint.data.begin() + long(at), withHint.data.begin() + long(at) + 3,
                                         without.data.begin() + long(at));
            }
        EXPECT_EQ(differing, 0) << "pixels of the hint at " << show(hint) << " in the photo";
    }
}

// Each dialog (the UI/Dialog picture, stretched over its box) with the contents that must stay
// inside its dashed line. The line runs 40 of the picture's 900 units in from the sides, 40 of
// its 560 from the top and 54 from the bottom; contents keep a few units more.
struct DialogCase {
    const char* box;
    std::vector<const char*> contents;
};

const DialogCase kDialogs[] = {
    {"Canvas/RateDialog/Box",
     {"Stars/Star0", "Stars/Star1", "Stars/Star2", "Stars/Star3", "Stars/Star4", "Message", "Yes", "No"}},
    {"Canvas/Settings/SettingsPanel",
     {"MusicSlider", "SoundSlider", "MusicIcon", "SoundIcon", "PolicyButton", "PrivacySettings"}},
    {"Canvas/Settings/PolicyPage", {"Text", "BackDefault", "BackMenu"}},
    {"Canvas/Settings/ConsentPage", {"Info", "Choices", "WithdrawConsent", "Back"}},
    {"Canvas/Settings/WithdrawPage", {"Message", "YesWithdraw", "NoWithdraw"}},
    {"Canvas/AgeGate/AgePanel/Box", {"Year", "Month", "Day", "Note", "Ok", "Cancel"}},
    {"Canvas/AgeGate/IncorrectPanel/Box", {"Message", "Back"}},
    {"Canvas/MenuClose/ExitDialog/Box", {"Message", "Yes", "No"}},
};

TEST_F(SceneLayout, TheMenusDialogsHoldTheirContentsInsideTheirBorderOnEveryScreen) {
    for (rt::Size screen : {rt::Size{1440, 1080}, rt::Size{1920, 1080}, rt::Size{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        startOn("MainMenu", screen, false);
        const float s = rt::ui::canvasScale(screen), margin = 8 * s;
        for (const DialogCase& d : kDialogs) {
            rt::Rect box = rectOf(d.box);
            rt::Rect line{box.x + box.w * 40 / 900 + margin, box.y + box.h * 40 / 560 + margin,
                          box.w * (1 - 80.0f / 900) - 2 * margin, box.h * (1 - 94.0f / 560) - 2 * margin};
            for (const char* c : d.contents) {
                rt::Rect r = rectOf(std::string(d.box) + "/" + c);
                EXPECT_TRUE(r.x >= line.x && r.y >= line.y && r.x + r.w <= line.x + line.w &&
                            r.y + r.h <= line.y + line.h)
                    << d.box << "/" << c << " at " << show(r) << " crosses the border line at " << show(line);
            }
        }
    }
}

// The album's button beside the menu's top-right one, and the album's own controls over its
// grid and its full-screen photo: on the screen and clear of each other at every aspect.
TEST_F(SceneLayout, TheAlbumsControlsKeepClearOfEachOtherOnEveryScreen) {
    struct Group {
        const char* scene;
        const char* play;
        std::vector<const char*> controls;
    };
    const Group groups[] = {
        {"MainMenu", "", {"Canvas/AlbumButton", "Canvas/Menu/Settings", "Canvas/Title", "Canvas/Menu/Play"}},
        {"Album", "", {"Canvas/Back", "Canvas/Title", "Canvas/Counter", "Canvas/Album/Cell1", "Canvas/Album/Cell4"}},
        // The photo fills the screen under them (checked below); the counter keeps clear of close.
        {"Album",
         "click Canvas/Album/Cell2\nframes 2",
         {"Canvas/Viewer/Counter", "Canvas/Viewer/Close", "Canvas/Viewer/Delete", "Canvas/Viewer/Next",
          "Canvas/Viewer/Previous"}},
    };
    // Six small photos, so that the grid has a full first row and the viewer a next one.
    rt::PixelBuffer grey{16, 9, 3, std::vector<uint8_t>(16 * 9 * 3, 90)};
    auto bytes = rt::png::encode(grey);
    for (int n = 0; n < 6; ++n)
        std::ofstream(gallery / ("photo-20261201-120000-00" + std::to_string(n) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    for (const Group& g : groups) {
        for (rt::Size screen : kScreens) {
            SCOPED_TRACE(std::string(g.scene) + " " + g.play + " " + std::to_string(screen.w) + "x" +
                         std::to_string(screen.h));
            startOn(g.scene, screen);
            play(g.play);
            std::vector<std::pair<std::string, rt::Rect>> controls;
            for (const char* p : g.controls) controls.push_back({p, rectOf(p)});
            for (auto& [path, r] : controls) EXPECT_TRUE(inside(r, screen)) << path << " at " << show(r);
            if (std::string(g.play).find("Cell2") != std::string::npos) {
                rt::Rect photo = rectOf("Canvas/Viewer/Photos/Photo");
                EXPECT_NEAR(photo.w, float(screen.w), 1.0f) << show(photo);
                EXPECT_NEAR(photo.h, float(screen.h), 1.0f) << show(photo);
            }
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(overlap(controls[i].second, controls[j].second))
                        << controls[i].first << " at " << show(controls[i].second) << " and " << controls[j].first
                        << " at " << show(controls[j].second);
        }
    }
}

}  // namespace
}  // namespace reliability
