// Every control a player taps is thumb-sized and no two of them share a pixel, in every scene,
// panel and dialog, at the four screen shapes the game is laid out for.
//
// The size: 9 mm on a 6.1-inch 19.5:9 phone of 2340x1080. Its diagonal is 2577 pixels, so it
// has 422.5 pixels an inch, and 9 mm (0.354 inch) is 149.7 pixels. The canvas is drawn at
// scale 1 on every 1080-line phone shape (16:9, 19.5:9, 21:9), so that is 149.7 canvas units.
// A 4:3 screen of 1440x1080 is a tablet's shape (at least 7.9 inches, at most 230 pixels an
// inch), where the canvas is drawn at 0.75: the same canvas units are 112 pixels there, over
// 12 mm, so the check is in canvas units at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/shell/sound_button.h"
#include "rt/controls.h"
#include "rt/ui_events.h"
#include "rt/visual.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace {

constexpr float kMinUnits = 149.7f;

struct State {
    const char* scene;
    std::vector<const char*> show;  // switched on in this order, after the scene has started
    std::vector<const char*> hide;
};

// One line a state a player can see: the scene as it starts, each page of the wardrobe, and
// each panel and dialog over it.
const State kStates[] = {
    {"MainMenu", {}, {"Canvas/AgeGate/AgePanel"}},
    {"MainMenu", {"Canvas/AgeGate/AgePanel"}, {}},
    {"MainMenu", {"Canvas/AgeGate/IncorrectPanel"}, {"Canvas/AgeGate/AgePanel"}},
    {"MainMenu", {"Canvas/RateDialog"}, {"Canvas/AgeGate/AgePanel"}},
    {"MainMenu", {"Canvas/Settings"}, {"Canvas/AgeGate/AgePanel"}},
    {"MainMenu",
     {"Canvas/Settings", "Canvas/Settings/PolicyPage"},
     {"Canvas/AgeGate/AgePanel", "Canvas/Settings/SettingsPanel"}},
    {"MainMenu",
     {"Canvas/Settings", "Canvas/Settings/ConsentPage"},
     {"Canvas/AgeGate/AgePanel", "Canvas/Settings/SettingsPanel"}},
    {"MainMenu",
     {"Canvas/Settings", "Canvas/Settings/WithdrawPage"},
     {"Canvas/AgeGate/AgePanel", "Canvas/Settings/SettingsPanel"}},
    {"MainMenu", {"Canvas/MenuClose/ExitDialog"}, {"Canvas/AgeGate/AgePanel"}},
    {"LevelMap", {}, {}},
    {"Hunt1", {"Canvas/HintButton"}, {}},
    {"Hunt1",
     {"Canvas/WellDone", "Canvas/Next"},
     {"Canvas/Picture/Find1", "Canvas/Picture/Find2", "Canvas/Picture/Find3", "Canvas/Picture/Find4",
      "Canvas/Picture/Find5", "Canvas/Picture/Find6"}},
    {"Scene4", {"Canvas/Home"}, {}},
    {"Album", {}, {}},
    {"DressUp1", {"Canvas/Next"}, {}},
    {"DressUp1", {"Canvas/Wardrobe/PageMakeup"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Wardrobe/PageSkirts"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Wardrobe/PageOverlays"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Wardrobe/PageBlouses"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Wardrobe/PageCorsets"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Wardrobe/PageJackets"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Wardrobe/PageAccessories", "Canvas/Next"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp1", {"Canvas/Closet", "Canvas/Next"}, {}},
    {"DressUp1", {"Canvas/Closet", "Canvas/ClosetConfirm"}, {}},
    {"DressUp1", {"Canvas/MenuClose/ExitDialog"}, {}},
    {"DressUp2", {"Canvas/Next"}, {}},
    {"DressUp2", {"Canvas/Wardrobe/PageDresses"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp2", {"Canvas/Wardrobe/PageAccessories"}, {"Canvas/Wardrobe/PageHair"}},
    {"DressUp2", {"Canvas/Closet"}, {}},
};

struct Target {
    rt::SceneObject* object;
    rt::Rect hit;  // on the screen, in pixels
};

rt::Rect intersect(const rt::Rect& a, const rt::Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The object that would answer a press there: the first pointer handler up from the hit.
rt::SceneObject* answering(rt::World& w, rt::Vec2 p) {
    for (rt::SceneObject* o = rt::ui::topmostTargetAt(w, p); o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled() && !c->destroyed() && dynamic_cast<rt::PointerHandler*>(c.get())) return o;
    return nullptr;
}

std::string describe(const rt::Rect& r) {
    std::ostringstream s;
    s << r.w << "x" << r.h << " at " << r.x << "," << r.y;
    return s.str();
}

// One screen shape a test, so the shapes run side by side (each plays every state).
class TouchTargetsTest : public ::testing::TestWithParam<rt::Size> {};

TEST_P(TouchTargetsTest, EveryControlIsThumbSizedAndApartFromTheOthers) {
    const rt::Size screen = GetParam();
    for (const State& state : kStates) {
        std::string name = std::string(state.scene);
        for (auto* s : state.show) name += " +" + std::string(s);
        SCOPED_TRACE(name + " at " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
        testsupport::HeadlessGame h(state.scene, screen);
        h.frames(2);
        rt::World& w = h.engine().world();
        for (auto* path : state.hide)
            if (auto* o = w.findPath(path)) o->setActive(false);
        for (auto* path : state.show) {
            rt::SceneObject* o = w.findPath(path);
            ASSERT_NE(o, nullptr) << path;
            o->setActive(true);
        }
        h.frames(30);  // opening animations settle
        const float scale = rt::ui::canvasScale(screen);
        const rt::Rect whole{0, 0, float(screen.w), float(screen.h)};
        std::vector<Target> targets;
        w.forEachComponent([&](rt::Component& c) {
            if (c.destroyed() || !dynamic_cast<rt::Control*>(&c) || !c.object().activeInTree()) return;
            rt::Rect r = rt::ui::screenRect(c.object());
            rt::Rect hit{};
            bool any = false;
            for (auto& v : c.object().components()) {
                auto* g = dynamic_cast<rt::Visual*>(v.get());
                if (!g || !g->enabled() || !g->takesPointer) continue;
                rt::Rect a = g->hitArea(r, scale);
                if (!any) hit = a;
                else
                    hit = {std::min(hit.x, a.x), std::min(hit.y, a.y),
                           std::max(hit.x + hit.w, a.x + a.w) - std::min(hit.x, a.x),
                           std::max(hit.y + hit.h, a.y + a.h) - std::min(hit.y, a.y)};
                any = true;
            }
            if (!any) return;
            // The room answering a tap beside what is looked for (the hunt's miss, its
            // furniture in front of a thing) is part of the picture, not a control.
            if (auto* sb = c.object().get<game::SoundButton>(); sb && !sb->countsClick) return;
            hit = intersect(hit, whole);
            if (hit.w <= 0 || hit.h <= 0) return;  // off the screen (a page slid away)
            // A catch-all under the room (the hunt's miss) is no target of its own.
            if (hit.w * hit.h > 0.4f * whole.w * whole.h) return;
            targets.push_back({&c.object(), hit});
        });
        // Only what a press can reach: a control under a dialog's dim or the closet is not
        // in play. A control counts when a press at its centre or near a corner reaches it,
        // so one half under a neighbour's hit area is still checked against it.
        std::vector<Target> live;
        for (const Target& t : targets) {
            const float ix = t.hit.w * 0.2f, iy = t.hit.h * 0.2f;
            const rt::Vec2 points[] = {{t.hit.x + t.hit.w / 2, t.hit.y + t.hit.h / 2},
                                       {t.hit.x + ix, t.hit.y + iy},
                                       {t.hit.x + t.hit.w - ix, t.hit.y + iy},
                                       {t.hit.x + ix, t.hit.y + t.hit.h - iy},
                                       {t.hit.x + t.hit.w - ix, t.hit.y + t.hit.h - iy}};
            for (rt::Vec2 p : points)
                if (answering(w, p) == t.object) {
                    live.push_back(t);
                    break;
                }
        }
        for (const Target& t : live) {
            EXPECT_GE(t.hit.w + 0.01f, kMinUnits * scale) << t.object->path() << " " << describe(t.hit);
            EXPECT_GE(t.hit.h + 0.01f, kMinUnits * scale) << t.object->path() << " " << describe(t.hit);
        }
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                rt::Rect o = intersect(live[i].hit, live[j].hit);
                if (o.w > 0.5f && o.h > 0.5f)
                    ADD_FAILURE() << live[i].object->path() << " " << describe(live[i].hit) << " overlaps "
                                  << live[j].object->path() << " " << describe(live[j].hit);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchTargetsTest,
                         ::testing::Values(rt::Size{1440, 1080}, rt::Size{1920, 1080}, rt::Size{2340, 1080},
                                           rt::Size{2520, 1080}),
                         [](const ::testing::TestParamInfo<rt::Size>& i) {
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
