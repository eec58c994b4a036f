// Every text a player can read stands out from what is drawn behind it: the real game,
// headless, walked through each scene and dialog with text. For every visible label the frame
// is drawn with and without the labels; the pixels that change are the glyphs, and the frame
// without them is what lies behind. The label's colours (and those its rich text names) must
// reach 4.5:1 against that, or 3:1 for text of 24 px and more on a 1080-pixel-high screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "rt/animator.h"
#include "rt/backend.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/script.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace {

using testsupport::HeadlessGame;

// Undoes the sRGB curve for one channel in 0 to 1, because the weights in luminance() apply to
// linear light. Mid grey 0.5 gives (0.555 / 1.055)^2.4, about 0.214, well under half.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The weights add up to 1, so black gives 0 and white gives 1. Channels must be scaled to 0 to 1
// first; bytes from a frame are divided by 255 by the caller.
double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// One text as found in a state. The visual points into the running world, so a label is used only
// within the state it was collected in and is never kept over a scene change.
struct Label {
    rt::Visual* visual;
    std::string path, text;
    float size;  // canvas units
    // The draw colour comes first, then one entry for each colour tag in a rich text. The weakest
    // of them decides the result.
    std::vector<rt::Color> colors;
};

// The labels drawn now under the given roots.
std::vector<Label> visibleLabels(rt::World& world, const std::vector<std::string>& roots) {
    std::vector<Label> out;
    world.forEachObject([&](rt::SceneObject& o) {
        if (!o.activeInTree()) return;
        std::string path = o.path();
        // The slash added to the root keeps "Canvas/Menu" from also taking in "Canvas/MenuClose",
        // which merely begins with the same letters.
        bool under = std::any_of(roots.begin(), roots.end(),
                                 [&](const std::string& r) { return path == r || path.rfind(r + "/", 0) == 0; });
        if (!under) return;
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            // Empty or fully transparent texts are left out: they change no pixel, and
            // labelContrast() would return 0 for them and fail the state.
            if (auto* t = dynamic_cast<rt::Text*>(c.get()); t && !t->text().empty() && t->drawColor().a > 0)
                out.push_back({t, path, t->text(), float(t->fontSize()), {t->drawColor()}});
            if (auto* t = dynamic_cast<rt::RichText*>(c.get()); t && !t->text().empty() && t->drawColor().a > 0) {
                Label l{t, path, t->plainText(), float(t->fontSize()), {t->drawColor()}};
                static const std::regex tag("<color=#([0-9a-fA-F]{6})");
                for (std::sregex_iterator m(t->text().begin(), t->text().end(), tag), e; m != e; ++m) {
                    // The six hex digits are split into bytes: "ff8000" becomes 255, 128 and 0, so
                    // the colour is 1, 0.502, 0.
                    unsigned v = std::stoul((*m)[1].str(), nullptr, 16);
                    l.colors.push_back({((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1});
                }
                out.push_back(l);
            }
        }
    });
    return out;
}

struct Pixels {
    rt::PixelBuffer pb;
    // Rows are stepped by the stride, so padding at a row's end does no harm. There is no bounds
    // check; callers clamp x and y to the screen.
    const uint8_t* at(int x, int y) const { return pb.data.data() + size_t(y) * pb.stride() + size_t(x) * pb.channels; }
};

// Marking the world dirty asks for a fresh drawing after labels were switched. This runs a whole
// frame of the game, which is why checkStates() stops the animators before it compares two of
// them.
Pixels drawn(rt::Engine& e) {
    e.world().markDirty();
    e.frame();
    rt::Size s = e.backend().size();
    return {e.backend().readBack(0, 0, s.w, s.h)};
}

// The contrast that nine in ten of a label's glyph pixels reach against what lies behind them,
// for its weakest colour; 0 when no glyph was drawn.
double labelContrast(const Label& l, const Pixels& with, const Pixels& without, rt::Size screen) {
    rt::Rect r = rt::ui::screenRect(l.visual->object());
    // The box is widened by 4 pixels at the sides and 12 above and below for glyphs that reach
    // past their rectangle, then clamped to the screen. A label wholly off the screen leaves an
    // empty range and so scores 0.
    int x0 = std::max(0, int(r.x) - 4), y0 = std::max(0, int(r.y) - 12);
    int x1 = std::min(screen.w, int(r.x + r.w) + 4), y1 = std::min(screen.h, int(r.y + r.h) + 12);
    std::vector<double> behind;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* a = with.at(x, y);
            const uint8_t* b = without.at(x, y);
            // A pixel counts as glyph when its three channel differences add up to 24 or more, for
            // example 8 in each. Fainter changes, such as the thin edge of a smoothed glyph, would
            // add noise.
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 24) continue;
            behind.push_back(luminance(b[0] / 255.0, b[1] / 255.0, b[2] / 255.0));
        }
    if (behind.empty()) return 0;
    double weakest = 1e9;
    for (const rt::Color& c : l.colors) {
        double lc = luminance(c.r, c.g, c.b);
        std::vector<double> ratios;
        for (double lb : behind) ratios.push_back(contrast(lc, lb));
        // Only the element at a tenth of the way has to be in its sorted place. With 250 pixels
        // that is index 25, so the 25 ratios before it may be lower; with fewer than ten pixels it
        // is index 0, the minimum.
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
        weakest = std::min(weakest, ratios[ratios.size() / 10]);
    }
    return weakest;
}

// States form a walk: each script starts on the screen where the one before it stopped, so they
// cannot be reordered freely.
struct State {
    const char* name;
    const char* script;  // from the previous state
    std::vector<std::string> roots;
};

// Plays each state's script, then measures every label under its roots.
void checkStates(const char* startScene, const std::vector<State>& states, rt::Size size) {
    HeadlessGame h(startScene, size, [](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });  // no advert in front
    rt::Engine& e = h.engine();
    rt::ScriptRunner runner(e, {}, "contrast");
    float heightScale = 1080.f / size.h;
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        // A failed step leaves checkStates() at once, since the later scripts would start from the
        // wrong screen.
        for (const auto& c : rt::parseScript(s.script, s.name)) ASSERT_TRUE(runner.step(c)) << runner.failure();
        // Anything moving between the two frames would be taken for glyphs. Only animators that
        // were running are remembered, so those already off stay off afterwards.
        std::vector<rt::Animator*> frozen;
        e.world().forEachComponent([&](rt::Component& c) {
            if (auto* a = dynamic_cast<rt::Animator*>(&c); a && a->enabled()) {
                a->setEnabled(false);
                frozen.push_back(a);
            }
        });
        auto labels = visibleLabels(e.world(), s.roots);
        EXPECT_FALSE(labels.empty()) << "no text shown";
        Pixels with = drawn(e);
        // All labels go off together, so that no label is measured against another one's glyphs.
        // They are all switched on again below because the next script plays on in the same game;
        // each was enabled when collected.
        for (auto& l : labels) l.visual->setEnabled(false);
        Pixels without = drawn(e);
        for (auto& l : labels) l.visual->setEnabled(true);
        for (auto* a : frozen) a->setEnabled(true);
        float px = rt::ui::canvasScale(size);
        for (const Label& l : labels) {
            // Size is judged in pixels on a 1080-line screen. At 1440x1080 the canvas scale is
            // 0.75, so 32 units make 24 pixels and need 3:1, while 31 units make 23.25 and need
            // 4.5:1.
            double need = l.size * px * heightScale >= 24 ? 3.0 : 4.5;
            double got = labelContrast(l, with, without, size);
            EXPECT_GE(got, need) << l.path << " \"" << l.text.substr(0, 40) << "\" at " << size.w << "x" << size.h;
        }
    }
}

class TextContrast : public ::testing::TestWithParam<rt::Size> {
protected:
    void SetUp() override { rt::logging::setQuiet(true); }
    void TearDown() override { rt::logging::setQuiet(false); }
};

// Most scripts first close what the previous state opened. The first press of Ok is made with no
// date chosen, to bring up the panel for a missing age.
TEST_P(TextContrast, MenusAndDialogs) {
    checkStates(
        "MainMenu",
        {
            {"age question", "frames 30", {"Canvas/AgeGate/AgePanel"}},
            {"age not given", "click Canvas/AgeGate/AgePanel/Box/Ok\nwait 0.3", {"Canvas/AgeGate/IncorrectPanel"}},
            {"main menu",
             "click Canvas/AgeGate/IncorrectPanel/Box/Back\nchoose Canvas/AgeGate/AgePanel/Box/Year 21\n"
             "choose Canvas/AgeGate/AgePanel/Box/Month 5\nchoose Canvas/AgeGate/AgePanel/Box/Day 14\n"
             "click Canvas/AgeGate/AgePanel/Box/Ok\nwait 0.8",
             {"Canvas/Menu", "Canvas/Version"}},
            {"rating", "click Canvas/Menu/Rate\nwait 0.6", {"Canvas/RateDialog"}},
            {"settings",
             "click Canvas/RateDialog/Box/No\nclick Canvas/Menu/Settings\nwait 0.4",
             {"Canvas/Settings/SettingsPanel"}},
            {"privacy policy",
             "click Canvas/Settings/SettingsPanel/PolicyButton\nwait 0.4",
             {"Canvas/Settings/PolicyPage"}},
            {"ad settings",
             "click Canvas/Settings/PolicyPage/BackDefault\nclick Canvas/Settings/SettingsPanel/PrivacySettings\n"
             "click Canvas/Settings/ConsentPage/Choices/YesConsent\nwait 0.4",
             {"Canvas/Settings/ConsentPage"}},
            {"withdraw",
             "click Canvas/Settings/ConsentPage/WithdrawConsent\nwait 0.4",
             {"Canvas/Settings/WithdrawPage"}},
            {"exit dialog",
             "click Canvas/Settings/WithdrawPage/NoWithdraw\nclick Canvas/Settings/ConsentPage/Back\n"
             "click Canvas/Settings/Close\nkey escape\nwait 0.4",
             {"Canvas/MenuClose/ExitDialog"}},
        },
        GetParam());
}

// Starts a game of its own, because the walk above has already answered the question with a date.
TEST_P(TextContrast, ThePlayerWhoDeclinedTheAgeQuestion) {
    checkStates("MainMenu",
                {{"settings",
                  "frames 30\nclick Canvas/AgeGate/AgePanel/Box/Cancel\nwait 0.5\nclick Canvas/Menu/Settings\nwait 0.4",
                  {"Canvas/Settings/SettingsPanel"}},
                 {"privacy policy",
                  "click Canvas/Settings/SettingsPanel/PolicyButton\nwait 0.4",
                  {"Canvas/Settings/PolicyPage"}}},
                GetParam());
}

// The scene command jumps straight to a scene, so these states stand apart, except "hunt done",
// which finishes the hunt opened just before it.
TEST_P(TextContrast, ScenesAndTheirMessages) {
    checkStates("LevelMap",
                {
                    {"level map", "wait 2", {"Canvas"}},
                    {"dress-up", "scene DressUp1\nwait 2", {"Canvas"}},
                    {"hunt", "scene Hunt1\nwait 2", {"Canvas"}},
                    {"hunt done",
                     "wait 3\nclick Canvas/Picture/Find1\nclick Canvas/Picture/Find2\nclick Canvas/Picture/Find3\n"
                     "click Canvas/Picture/Find4\nclick Canvas/Picture/Find5\nclick Canvas/Picture/Find6\nwait 1.5",
                     {"Canvas/WellDone"}},
                    {"second dress-up", "scene DressUp2\nwait 2", {"Canvas"}},
                    {"final photo", "scene Scene4\nwait 2", {"Canvas"}},
                },
                GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrast,
                         ::testing::Values(rt::Size{1920, 1080}, rt::Size{2340, 1080}, rt::Size{1440, 1080}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "1920x1080" with a plain x.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
