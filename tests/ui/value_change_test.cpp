// Value-changed events of sliders, toggles and dropdowns fire only on a real change.
#include <gtest/gtest.h>

#include "rt/input.h"

#include "rt/controls.h"
#include "rt/text.h"
#include "support/test_game.h"

using testsupport::TestGame;

namespace {

// The tests rely on this geometry. The slider track runs from x 100 to 1100 over the range 0 to
// 10, so 100 pixels make one unit. A starts checked and B unchecked in the same group, and the
// dropdown starts on its first option, "a".
const char* kScene = R"({"objects": [{"name": "Canvas", "stretch": true, "children": [
  {"name": "Volume", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [1000, 40]},
   "components": [{"type": "Panel"}, {"type": "Slider", "minimum": 0, "maximum": 10, "value": 5,
                   "fill": "./Fill", "handle": "./Area/Handle"}],
   "children": [{"name": "Fill", "stretch": true, "components": [{"type": "Panel"}]},
                {"name": "Area", "stretch": true, "children": [
                   {"name": "Handle", "rect": {"size": [40, 40]}, "components": [{"type": "Shape"}]}]}]},
  {"name": "Group", "components": [{"type": "RadioGroup"}], "children": [
    {"name": "A", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 300], "size": [80, 80]},
     "components": [{"type": "Panel"}, {"type": "Toggle", "checked": true, "group": "Canvas/Group", "mark": "./Check"}],
     "children": [{"name": "Check", "stretch": true, "components": [{"type": "Shape", "kind": "Check"}]}]},
    {"name": "B", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [300, 300], "size": [80, 80]},
     "components": [{"type": "Panel"}, {"type": "Toggle", "group": "Canvas/Group", "mark": "./Check"}],
     "children": [{"name": "Check", "stretch": true, "components": [{"type": "Shape", "kind": "Check"}]}]}]},
  {"name": "Year", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 500], "size": [400, 80]},
   "components": [{"type": "Panel"}, {"type": "Dropdown", "options": ["a", "b", "c"], "caption": "./Caption"}],
   "children": [{"name": "Caption", "stretch": true, "components": [{"type": "Text"}]}]}
]}]})";

// Loads the scene afresh for each test and records what the three kinds of control report, so a
// test can check both the resulting value and the exact list of events. An empty list proves that
// a call was silent.
class ValueChange : public ::testing::Test {
protected:
    void SetUp() override {
        g.addScene("Values", kScene);
        g.load("Values");
        g.frame();
        // The listeners are added after the first frame, so the lists hold only what a test itself
        // causes and nothing from loading.
        slider().valueChanged.addListener([this](float v) { sliderEvents.push_back(v); });
        // Both toggles write to one list, tagged with name and sign, so the order of events
        // between them can be checked as well as their number.
        toggle("A").valueChanged.addListener(
            [this](bool on) { toggleEvents.push_back(std::string("A") + (on ? "+" : "-")); });
        toggle("B").valueChanged.addListener(
            [this](bool on) { toggleEvents.push_back(std::string("B") + (on ? "+" : "-")); });
        dropdown().valueChanged.addListener([this](int v) { dropdownEvents.push_back(v); });
    }
    rt::Slider& slider() { return g.obj("Canvas/Volume").require<rt::Slider>(); }
    rt::Toggle& toggle(const std::string& n) { return g.obj("Canvas/Group/" + n).require<rt::Toggle>(); }
    rt::Dropdown& dropdown() { return g.obj("Canvas/Year").require<rt::Dropdown>(); }

    TestGame g;
    std::vector<float> sliderEvents;
    std::vector<std::string> toggleEvents;
    std::vector<int> dropdownEvents;
};

// One setValue call and its outcome. The expected number is both the value the slider then holds
// and, when fires is true, the value the event carries.
struct SliderCase {
    const char* what;
    bool integersOnly;
    float set;
    float expected;
    bool fires;
};

TEST_F(ValueChange, SliderClampsRoundsAndFiresOnlyOnChange) {
    // The rows share one slider and build on each other, so their order matters. 42 clamps to 10
    // and fires; 11 then clamps to 10 again and is silent because nothing changed. Likewise 2.4
    // rounds to 2 and fires, and 2.3 rounds to the 2 already held. Moving a row changes whether
    // its neighbours fire.
    const SliderCase cases[] = {
        {"same value", false, 5, 5, false},
        {"inside", false, 7.25f, 7.25f, true},
        {"above the maximum", false, 42, 10, true},
        {"above the maximum again", false, 11, 10, false},
        {"below the minimum", false, -3, 0, true},
        {"whole numbers round", true, 2.4f, 2, true},
        {"whole numbers round to the same", true, 2.3f, 2, false},
        {"whole numbers round up", true, 2.6f, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slider().integersOnly = c.integersOnly;
        sliderEvents.clear();
        slider().setValue(c.set);
        EXPECT_FLOAT_EQ(slider().value(), c.expected);
        EXPECT_EQ(sliderEvents.size(), c.fires ? 1u : 0u);
        // EXPECT_EQ does not stop the test, so the list is checked again before its first element
        // is read.
        if (c.fires && !sliderEvents.empty()) {
            EXPECT_FLOAT_EQ(sliderEvents[0], c.expected);
        }
    }
    sliderEvents.clear();
    // The quiet setter changes the value from 3 to 8, a real change, and still reports nothing.
    slider().setValueQuietly(8);
    EXPECT_FLOAT_EQ(slider().value(), 8);
    EXPECT_EQ(sliderEvents.size(), 0u);
}

TEST_F(ValueChange, SliderFollowsAPressAndADragAndPlacesItsParts) {
    // The value comes from the position along the track: (350 - 100) / 1000 of the range 0 to 10
    // is 2.5. The y of 120 lies within the track's 100 to 140, which the press needs in order to
    // land on it.
    g.input.pushPointer({rt::PointerEvent::Down, {350, 120}});  // a quarter along the track
    g.frame();
    EXPECT_FLOAT_EQ(slider().value(), 2.5f);
    g.input.pushPointer({rt::PointerEvent::Move, {850, 500}});  // dragging may leave the track
    // Far beyond the right end the value clamps to 10. Both moves are handled in one frame yet
    // give an event each, 7.5 and 10, while the release at the same spot adds none.
    g.input.pushPointer({rt::PointerEvent::Move, {5000, 500}});
    g.input.pushPointer({rt::PointerEvent::Up, {5000, 500}});
    g.frame();
    EXPECT_EQ(sliderEvents, (std::vector<float>{2.5f, 7.5f, 10}));
    // Fill and handle are placed through their anchors, as a fraction of the range: 10 of 10 gives
    // 1.
    EXPECT_FLOAT_EQ(g.obj("Canvas/Volume/Fill").rect().anchorHi.x, 1.0f);
    EXPECT_FLOAT_EQ(g.obj("Canvas/Volume/Area/Handle").rect().anchorLo.x, 1.0f);
    // A drag after the release moves nothing.
    g.input.pushPointer({rt::PointerEvent::Move, {200, 120}});
    g.frame();
    EXPECT_FLOAT_EQ(slider().value(), 10);
}

TEST_F(ValueChange, ATogglesInAGroupTurnsTheOthersOff) {
    EXPECT_TRUE(toggle("A").checked());
    toggle("A").setChecked(true);  // no change
    EXPECT_TRUE(toggleEvents.empty());
    // Checking B unchecks A through the group, and A's event comes before B's. Each mark's Shape
    // is enabled or disabled along with its toggle.
    g.click("Canvas/Group/B");
    EXPECT_FALSE(toggle("A").checked());
    EXPECT_TRUE(toggle("B").checked());
    EXPECT_EQ(toggleEvents, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_FALSE(g.obj("Canvas/Group/A/Check").require<rt::Shape>().enabled());
    EXPECT_TRUE(g.obj("Canvas/Group/B/Check").require<rt::Shape>().enabled());
}

TEST_F(ValueChange, TheLastToggleOnInAGroupStaysOnUnlessSwitchingOffIsAllowed) {
    // A is the only toggle on, so the click that would switch it off is refused without an event.
    // With allowNone set on the group, the same click goes through.
    g.click("Canvas/Group/A");
    EXPECT_TRUE(toggle("A").checked());
    EXPECT_TRUE(toggleEvents.empty());
    g.obj("Canvas/Group").require<rt::RadioGroup>().allowNone = true;
    g.click("Canvas/Group/A");
    EXPECT_FALSE(toggle("A").checked());
    EXPECT_EQ(toggleEvents, std::vector<std::string>{"A-"});
}

TEST_F(ValueChange, ATogglesOutsideAGroupSwitchesFreely) {
    // Without its group B no longer affects A, which stays checked throughout. The final quiet
    // call does switch B on, but adds no third event.
    toggle("B").group = nullptr;
    toggle("B").setChecked(true);
    toggle("B").setChecked(false);
    toggle("B").setCheckedQuietly(true);
    EXPECT_TRUE(toggle("A").checked());
    EXPECT_EQ(toggleEvents, (std::vector<std::string>{"B+", "B-"}));
}

TEST_F(ValueChange, DropdownClampsToItsOptionsAndShowsTheChoice) {
    auto& d = dropdown();
    auto& caption = g.obj("Canvas/Year/Caption").require<rt::Text>();
    EXPECT_EQ(caption.text(), "a");
    // With three options the valid range is 0 to 2. Setting 0 changes nothing, 200 clamps to 2 and
    // fires, -4 clamps to 0 and fires, and -1 clamps to the 0 already held. That leaves the events
    // 2 and 0.
    d.setValue(0);
    d.setValue(200);
    d.setValue(-4);
    d.setValue(-1);
    EXPECT_EQ(dropdownEvents, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption.text(), "a");
    d.setValueQuietly(1);
    EXPECT_EQ(caption.text(), "b");
    // The list is now a to e with indexes 0 to 4, so 5 is the first index out of range and
    // removeOption throws.
    d.appendOptions({"d", "e"});
    EXPECT_EQ(d.optionCount(), 5);
    EXPECT_THROW(d.removeOption(5), rt::IndexError);
    d.removeOption(0);
    EXPECT_EQ(d.options().front(), "b");
    // Emptying the list resets the value to 0 and blanks the caption. The event list is compared
    // again at the end to show that neither editing the options nor the quiet setter reported
    // anything.
    d.removeAllOptions();
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(caption.text(), "");
    d.setValue(3);  // no options: stays 0
    EXPECT_EQ(dropdownEvents, (std::vector<int>{2, 0}));
}

TEST_F(ValueChange, DropdownPopupOpensChoosesAndCloses) {
    auto& d = dropdown();
    g.click("Canvas/Year");
    ASSERT_TRUE(d.expanded());
    // The option's rectangle is asked for while the list is open, and again after it is reopened
    // further down, so that the tap hits the row where it is shown at that moment.
    rt::Rect c = d.optionScreenRect(2);
    g.tap(c.x + c.w / 2, c.y + c.h / 2);
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(dropdownEvents, std::vector<int>{2});
    // Choosing the option that is already chosen changes nothing.
    g.click("Canvas/Year");
    c = d.optionScreenRect(2);
    g.tap(c.x + c.w / 2, c.y + c.h / 2);
    EXPECT_EQ(dropdownEvents, std::vector<int>{2});
    // A press beside the open list closes it and reaches nothing else.
    int toggled = 0;
    toggle("B").valueChanged.addListener([&](bool) { ++toggled; });
    // The click on B lands outside the open list. It is used up by closing the list, so B does not
    // toggle and the choice stays at 2.
    g.click("Canvas/Year");
    g.click("Canvas/Group/B");
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(toggled, 0);
    EXPECT_EQ(d.value(), 2);
}

TEST_F(ValueChange, ALongDropdownListScrollsToTheChoiceAndByDragAndWheel) {
    auto& d = dropdown();
    std::vector<std::string> years;
    for (int y = 2025; y >= 1925; --y) years.push_back(std::to_string(y));
    d.removeAllOptions();
    d.appendOptions(years);  // the age question's 101 years
    d.setValue(60);
    // setValue(60) has just fired, so its event is dropped before the popup is tested.
    dropdownEvents.clear();
    g.click("Canvas/Year");
    ASSERT_TRUE(d.expanded());
    // Opening must bring the chosen row into view: option 60 lies between the first visible row
    // and the one just past the last.
    EXPECT_LE(d.popupScroll(), 60);
    EXPECT_GT(d.popupScroll() + d.popupVisibleCount(), 60);
    rt::Rect popup = d.popupRect();
    rt::PointerEvent wheel{rt::PointerEvent::Scroll, {popup.x + 10, popup.y + 10}};
    // A scroll of 100 rows is more than the list has left, so it stops where the last option fills
    // the bottom row, at 101 minus the visible rows.
    wheel.scrollY = 100;
    g.input.pushPointer(wheel);
    g.frame();
    EXPECT_EQ(d.popupScroll(), 101 - d.popupVisibleCount());
    // A drag scrolls and does not choose.
    float row = d.popupRowHeight();
    float x = popup.x + popup.w / 2, y = popup.y + popup.h / 2;
    g.input.pushPointer({rt::PointerEvent::Down, {x, y}});
    // The content follows the pointer, so dragging down by three rows lowers the scroll position
    // by 3. Starting from the end of the list leaves room for that.
    g.input.pushPointer({rt::PointerEvent::Move, {x, y + 3 * row}});
    g.input.pushPointer({rt::PointerEvent::Up, {x, y + 3 * row}});
    g.frame();
    EXPECT_EQ(d.popupScroll(), 101 - d.popupVisibleCount() - 3);
    EXPECT_TRUE(d.expanded());
    EXPECT_TRUE(dropdownEvents.empty());
    rt::Rect last = d.optionScreenRect(100);
    g.tap(last.x + last.w / 2, last.y + last.h / 2);
    EXPECT_EQ(d.value(), 100);
    EXPECT_EQ(dropdownEvents, std::vector<int>{100});
}

// The age question's kind of list: a prompt, then this year and the 99 before it.
class YearList : public ValueChange {
protected:
    // The base SetUp must run first, as it loads the scene and adds the listeners. The prompt
    // takes index 0 and the years 2026 down to 1927 take 1 to 100, so a year's index is 2027 minus
    // the year: 1985 is at 42.
    void SetUp() override {
        ValueChange::SetUp();
        std::vector<std::string> years{"Year"};
        for (int y = 2026; y > 1926; --y) years.push_back(std::to_string(y));
        auto& d = dropdown();
        d.removeAllOptions();
        d.appendOptions(years);
        dropdownEvents.clear();
    }
    // A negative marked index means that no row is marked, which is given as an empty string
    // rather than used as an index.
    std::string marked() { return dropdown().popupMarked() < 0 ? "" : dropdown().options()[dropdown().popupMarked()]; }
    void finger(rt::FingerEvent::Type t, float x, float y) { g.input.pushFinger({t, 1, {x, y}}); }
};

TEST_F(YearList, WithNothingChosenItOpensAmidItsRangeAndChoosesNothing) {
    auto& d = dropdown();
    // Index 0 is the prompt and counts as nothing chosen, so the list opens around openCentredOn
    // instead. Half the visible rows go above it, in whole numbers: with 7 visible the first row
    // would be 47. A real choice, such as 80 below, takes precedence.
    d.openCentredOn = 50;
    g.click("Canvas/Year");
    ASSERT_TRUE(d.expanded());
    EXPECT_EQ(d.popupScroll(), 50 - d.popupVisibleCount() / 2);
    // Too long for the room below its caption, the list shows fewer rows, all on the screen.
    rt::Rect popup = d.popupRect();
    // The caption's box ends at y 580, which leaves 500 pixels down to the bottom of the screen at
    // 1080.
    EXPECT_GE(d.popupVisibleCount(), 5);
    EXPECT_LE(popup.y + popup.h, 1080.0f);
    EXPECT_EQ(d.value(), 0);
    EXPECT_TRUE(dropdownEvents.empty());
    g.click("Canvas/Year");  // closed again: still nothing chosen
    EXPECT_EQ(d.value(), 0);
    // Once a year is chosen, the list opens on it.
    d.setValue(80);
    g.click("Canvas/Year");
    EXPECT_LE(d.popupScroll(), 80);
    EXPECT_GT(d.popupScroll() + d.popupVisibleCount(), 80);
}

TEST_F(YearList, TypedDigitsJumpToTheFirstYearTheyBeginAndEnterChoosesIt) {
    auto& d = dropdown();
    g.click("Canvas/Year");
    struct Step {
        const char* typed;
        float pauseBefore;  // seconds
        const char* marked;
    };
    // Digits add up to a prefix, and the first option beginning with it is marked: 1 gives 1999,
    // 198 gives 1989, 1985 itself. A pause of two seconds drops the prefix, so 2 then gives 2026,
    // and 01 extends it to 201 for 2019. The steps share this state, so their order matters.
    const Step steps[] = {
        {"1", 0, "1999"},  {"9", 0, "1999"}, {"8", 0, "1989"}, {"5", 0, "1985"}, {"2", 2, "2026"},
        {"01", 0, "2019"}, {"9", 0, "2019"}, {"1", 0, "1999"},  // no year begins 20191: the digit starts anew
        {"19", 2, "1999"}, {"x", 0, "1999"},  // not a digit
    };
    for (const Step& s : steps) {
        // The game runs 24 frames a second here, so a pause of 2 becomes 48 frames.
        if (s.pauseBefore > 0) g.frames(int(s.pauseBefore * 24));
        for (const char* c = s.typed; *c; ++c) g.input.pushTyped(*c);
        g.frame();
        EXPECT_EQ(marked(), s.marked) << "after \"" << s.typed << "\"";
        int m = d.popupMarked();
        EXPECT_TRUE(m >= d.popupScroll() && m < d.popupScroll() + d.popupVisibleCount()) << s.typed << ": in view";
    }
    // Typing only moves the mark. The value stays on the prompt and nothing is reported until
    // Enter.
    EXPECT_EQ(d.value(), 0);
    EXPECT_TRUE(dropdownEvents.empty());
    // Should the 19 typed above still stand, this 1 makes 191, which begins no year down to 1927.
    // The prefix then starts anew and builds up to 1985 either way.
    g.input.pushTyped('1');
    g.input.pushTyped('9');
    g.input.pushTyped('8');
    g.input.pushTyped('5');
    g.frame();
    g.pressKey(rt::Key::Enter);
    g.frame();
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.options()[d.value()], "1985");
    EXPECT_EQ(dropdownEvents, std::vector<int>{d.value()});
}

TEST_F(YearList, AFastSwipeRunsOnAndSlowsToAStopAndAPressStopsIt) {
    auto& d = dropdown();
    g.click("Canvas/Year");
    ASSERT_EQ(d.popupScroll(), 0);
    rt::Rect popup = d.popupRect();
    // The finger starts on the middle of the bottom row, which leaves room to swipe upwards,
    // towards later options.
    float row = d.popupRowHeight(), x = popup.x + popup.w / 2, y = popup.y + popup.h - row / 2;
    // Two rows a frame (48 a second), let go while moving.
    finger(rt::FingerEvent::Down, x, y);
    g.frame();
    for (int i = 1; i <= 3; ++i) {
        finger(rt::FingerEvent::Move, x, y - 2 * i * row);
        // The release shares a frame with the last move, so the list is let go at full speed. A
        // frame in between would count as holding still.
        if (i == 3) finger(rt::FingerEvent::Up, x, y - 2 * i * row);
        g.frame();
    }
    EXPECT_GT(d.popupFling(), 20.0f);
    int letGo = d.popupScroll();
    // Two seconds are enough for the fling to die out. The bounds then check that the list
    // travelled on by more than 6 but fewer than 30 rows after the release.
    g.frames(48);
    EXPECT_EQ(d.popupFling(), 0.0f);
    EXPECT_GT(d.popupScroll(), letGo + 6) << "ran on";
    EXPECT_LT(d.popupScroll(), letGo + 30) << "and slowed down";
    EXPECT_TRUE(d.expanded());
    EXPECT_EQ(d.value(), 0);
    EXPECT_TRUE(dropdownEvents.empty());

    // The same swipe held still before it is let go stays where it was left.
    int before = d.popupScroll();
    finger(rt::FingerEvent::Down, x, y);
    g.frame();
    for (int i = 1; i <= 3; ++i) {
        finger(rt::FingerEvent::Move, x, y - 2 * i * row);
        g.frame();
    }
    // Three frames without movement wipe out the speed built up before them. The list therefore
    // moves by exactly the three steps of two rows, 6 in all.
    g.frames(3);
    finger(rt::FingerEvent::Up, x, y - 6 * row);
    g.frame();
    EXPECT_EQ(d.popupFling(), 0.0f);
    EXPECT_EQ(d.popupScroll(), before + 6);

    // A press on the running list stops it, and chooses nothing.
    d.flingPopup(40);
    g.frame();
    finger(rt::FingerEvent::Down, x, y);
    g.frame();
    // Read after the frame that handles the press, so the five frames that follow are compared
    // with the position where the list stopped.
    int held = d.popupScroll();
    g.frames(5);
    EXPECT_EQ(d.popupScroll(), held);
    finger(rt::FingerEvent::Move, x, y - row);  // and away: a drag
    finger(rt::FingerEvent::Up, x, y - row);
    g.frame();
    EXPECT_EQ(d.value(), 0);
}

TEST_F(YearList, ATapThatWobblesOntoTheNextRowChoosesTheRowPressed) {
    auto& d = dropdown();
    g.click("Canvas/Year");
    rt::Rect r = d.optionScreenRect(3);
    // The press is 2 pixels above the lower edge of row 3, and the move of 6 ends 4 pixels inside
    // row 4. So short a move is still a tap, not a drag, and the row under the press counts rather
    // than the one under the release.
    float x = r.x + r.w / 2, bottom = r.y + r.h - 2;
    finger(rt::FingerEvent::Down, x, bottom);
    finger(rt::FingerEvent::Move, x, bottom + 6);
    finger(rt::FingerEvent::Up, x, bottom + 6);
    g.frame();
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 3);
}

TEST_F(YearList, TheBackKeyClosesAnOpenListAndGoesNoFurther) {
    auto& d = dropdown();
    g.click("Canvas/Year");
    ASSERT_TRUE(d.expanded());
    // Escape acts as the back key. The open list consumes the first press, so backPressed stays
    // false in that frame and the game does not also go back.
    g.pressKey(rt::Key::Escape);
    g.frame();
    EXPECT_FALSE(d.expanded());
    EXPECT_FALSE(g.input.backPressed()) << "taken by the list";
    EXPECT_EQ(d.value(), 0);
    g.pressKey(rt::Key::Escape);  // with the list closed, it is the game's
    g.frame();
    EXPECT_TRUE(g.input.backPressed());
}

}  // namespace
