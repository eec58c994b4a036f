// Layout against the fitted picture and the screen: things that stand on painted furniture are
// drawn on it at every aspect, and controls kept to the screen's edges keep clear of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/background.h"
#include "rt/ui_events.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"
#include "support/test_game.h"

namespace {

std::string sizeName(rt::Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// ---------------------------------------------------------------- on the painted supports

// The picture pixel each thing rests on, as the background art marks it ("rest-<object>").
std::map<std::string, rt::Vec2> paintedRests(const std::string& picture) {
    std::filesystem::path svg =
        std::filesystem::path(DRESSUP_SOURCE_DIR) / "content" / "art" / "Backgrounds" / (picture + ".svg");
    std::ifstream in(svg);
    EXPECT_TRUE(in) << "cannot read " << svg;
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::map<std::string, rt::Vec2> out;
    static const std::regex marker(R"re(<circle id="rest-(\w+)" cx="([-0-9.]+)" cy="([-0-9.]+)")re");
    for (std::sregex_iterator it(s.begin(), s.end(), marker), end; it != end; ++it)
        out[(*it)[1]] = {std::stof((*it)[2]), std::stof((*it)[3])};
    return out;
}

// Where a picture pixel is drawn: the background picture is 1920x1080 fitted as Background fits it.
rt::Vec2 drawnAt(rt::Vec2 picturePixel, rt::Size screen) {
    game::Background::Fit f = game::Background::fit(screen);
    float k = f.size.x / 1920.0f;
    return {f.position.x + (picturePixel.x - 960) * k, f.position.y + (picturePixel.y - 540) * k};
}

bool overlaps(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct SupportCase {
    const char* scene;
    const char* picture;
    const char* layer;  // the parent of the standing things
    std::vector<std::string> things;
    std::vector<std::string> controls;  // shown while the things are there to be clicked
};

const SupportCase kSupports[] = {
    {"Hunt1",
     "Hunt",
     "Canvas/Picture",
     {"Find1", "Find2", "Find3", "Find4", "Find5", "Find6"},
     {"Canvas/FindList", "Canvas/HintButton", "Canvas/Message"}},
    {"LevelMap", "LevelMap", "Canvas/Picture", {"BoxLeft", "BoxRight"}, {"Canvas/Title", "Canvas/Message"}},
};

const rt::Size kScreens[] = {{1440, 1080}, {1920, 1080}, {2340, 1080}, {2520, 1080}, {3200, 1440}};

// Each thing's foot (its pivot) is drawn within a few pixels of the point of the painted
// support it stands on, the whole thing is on the screen and no control lies over it.
TEST(PaintedSupportTest, ThingsStandOnWhatIsPaintedUnderThem) {
    for (const SupportCase& c : kSupports) {
        std::map<std::string, rt::Vec2> rests = paintedRests(c.picture);
        std::vector<std::string> marked;
        for (auto& [name, _] : rests) marked.push_back(name);
        std::vector<std::string> expected = c.things;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(marked, expected) << c.picture << ".svg marks a rest for exactly these";
        for (rt::Size screen : kScreens) {
            SCOPED_TRACE(std::string(c.scene) + " on " + sizeName(screen));
            testsupport::HeadlessGame h(c.scene, screen);
            h.frames(2);
            rt::World& w = h.engine().world();
            for (const std::string& name : c.things) {
                std::string path = std::string(c.layer) + "/" + name;
                rt::SceneObject* o = w.findPath(path);
                ASSERT_NE(o, nullptr) << path;
                rt::Rect r = rt::ui::screenRect(*o);
                rt::Vec2 foot{r.x + o->rect().pivot.x * r.w, r.y + o->rect().pivot.y * r.h};
                rt::Vec2 support = drawnAt(rests[name], screen);
                EXPECT_NEAR(foot.x, support.x, 3.0f) << path;
                EXPECT_NEAR(foot.y, support.y, 3.0f) << path;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(screen.w) &&
                            r.y + r.h <= static_cast<float>(screen.h))
                    << path << " leaves the screen";
                for (const std::string& control : c.controls) {
                    rt::SceneObject* k = w.findPath(control);
                    ASSERT_NE(k, nullptr) << control;
                    EXPECT_FALSE(overlaps(rt::ui::screenRect(*k), r)) << control << " covers " << path;
                }
            }
        }
    }
}

}  // namespace
