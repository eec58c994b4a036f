#pragma once
// Controls. A click is a press and release over the same control that is the topmost target
// under the pointer, when it is interactable. Setting a value (from code or by hand) fires
// the value-changed event only when the value really changes.
#include <string>
#include <type_traits>
#include <vector>

#include "rt/event.h"
#include "rt/visual.h"

namespace rt {

// Base of every control: interactable flag and the tints of its target graphic.
class Control : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Control";  // for Ref<Control> messages
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    Color idleTint{1, 1, 1, 1};
    Color hoverTint{0.96f, 0.96f, 0.96f, 1};
    Color pressTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Visual> tinted;  // tinted; defaults to the Visual on the same object
    // The tint to multiply into the target graphic's colour now.
    Color currentTint() const;
    void pointerEntered() override;
    void pointerLeft() override;
    void pointerPressed(const PointerInfo&) override;
    void pointerReleased(const PointerInfo&) override;
    void onEnabled() override;
    void onDisabled() override;
    // The graphic that takes the tints (tinted, else the Visual on this object).
    Visual* target() const;
    // Pushes currentTint() into the target graphic.
    void refreshTint();
    // Drawn right after this object's graphics, and after the whole tree (popups).
    virtual void drawDecoration(Canvas&) {}
    virtual void drawOverlay(Canvas&) {}
    bool hovered = false, pressed = false;

protected:
    // The scene fields every control has.
    template <class T>
    static void reflectControl(ClassBuilder<T>& b);
    // The one path by which a control's value changes, by hand or from code. An equal value
    // does nothing, so listeners never hear an echo; otherwise the value is stored, `show`
    // brings the control's parts up to date, the frame is redrawn and `changed` (null for a
    // quiet set) fires with the new value.
    template <class T, class Show>
    void changeValue(T& stored, T v, std::type_identity_t<Event<T>>* changed, Show show);

private:
    bool interactable_ = true;
};

class Button : public Control {
    RT_COMPONENT(Button)
public:
    Event<> clicked;
    void pointerClicked(const PointerInfo&) override;
    static void reflect(ClassBuilder<Button>& b);
};

class Slider : public Control {
    RT_COMPONENT(Slider)
public:
    float minimum = 0, maximum = 1;
    bool integersOnly = false;
    Event<float> valueChanged;
    // The press on the slider was let go: the value it ended on, once per press or drag (for
    // work that need not follow every step, such as storing the value).
    Event<float> released;
    float value() const { return value_; }
    void setValue(float v);  // clamps; fires valueChanged when it changes
    void setValueQuietly(float v);
    float fraction() const;
    // The value a press or drag at this screen point gives (the handle's parent area, or
    // the slider's own rectangle when there is no handle).
    float valueAtPoint(Vec2 screenPoint) const;
    void placeParts();
    Ref<Visual> fill;  // optional parts; drawn by their own graphics
    Ref<Visual> handle;
    void pointerPressed(const PointerInfo&) override;
    void pointerDragged(const PointerInfo&) override;
    void pointerReleased(const PointerInfo&) override;
    void onFrame() override;  // places the fill and handle
    static void reflect(ClassBuilder<Slider>& b);

private:
    float value_ = 0;
};

class Toggle;
class RadioGroup : public Component {
    RT_COMPONENT(RadioGroup)
public:
    bool allowNone = false;
    void turnedOn(Toggle& t);  // turns the group's other toggles off
    static void reflect(ClassBuilder<RadioGroup>& b);
};

class Toggle : public Control {
    RT_COMPONENT(Toggle)
public:
    Event<bool> valueChanged;
    Ref<RadioGroup> group;
    Ref<Visual> mark;  // shown while on
    bool checked() const { return checked_; }
    void setChecked(bool on);  // fires valueChanged when it changes
    void setCheckedQuietly(bool on);
    void showMark();
    void pointerClicked(const PointerInfo&) override;
    void onCreate() override;
    static void reflect(ClassBuilder<Toggle>& b);

private:
    bool checked_ = false;
};

class Text;
// A caption showing the chosen option and a scrollable popup list of the options.
class Dropdown : public Control {
    RT_COMPONENT(Dropdown)
public:
    const std::vector<std::string>& options() const { return options_; }
    Event<int> valueChanged;
    Ref<Text> caption;  // shows options[value]
    int value() const { return value_; }
    void setValue(int v);  // clamped to the options; fires when it changes
    void setValueQuietly(int v);
    void appendOptions(const std::vector<std::string>& more);
    void appendOption(const std::string& option) { appendOptions({option}); }
    void removeOption(int index);  // throws IndexError
    void removeAllOptions();
    int optionCount() const { return static_cast<int>(options_.size()); }
    void updateCaption();
    // The popup: opened by a click, lists the options, scrolls; a click on one chooses it.
    bool expanded() const { return expanded_; }
    void show();
    void hide();
    // The screen rectangle of option `index` in the open popup, scrolling it into view first
    // (scripted play clicks there). Throws IndexError for an index that does not exist.
    Rect optionScreenRect(int index);
    int popupScroll() const { return popupScroll_; }  // first option shown in the popup
    int maxVisibleOptions = 7;
    // While option 0 (a prompt, on lists that have one) is chosen, the list opens centred on
    // this option, so a long list opens amid its range with nothing picked; -1: at the top.
    int openCentredOn = -1;
    // How the open list looks: its card, the chosen row, the row typed digits mark, the
    // scroll bar's thumb, and whether the chosen row carries a tick.
    Color listCard{1, 1, 1, 1};
    Color listChosen{0.80f, 0.88f, 1.0f, 1};
    Color listMarked{0.92f, 0.92f, 0.95f, 1};
    Color listBar{0.6f, 0.6f, 0.65f, 1};
    bool listTick = true;
    // Popup geometry in screen pixels (valid while expanded).
    Rect popupRect() const;
    float popupRowHeight() const;
    int popupVisibleCount() const;
    int popupOptionAt(Vec2 screenPoint) const;  // -1 when the point is on no option
    void scrollPopup(int rows);  // clamped
    // A drag let go while moving: the list runs on at this speed (options a second, positive
    // towards the end) and slows to a stop. A press on the list stops it.
    void flingPopup(float optionsPerSecond);
    float popupFling() const { return fling_; }
    // Digits typed while the list is open: it scrolls to the first option beginning with the
    // digits typed so far (a pause starts anew) and marks it; Enter chooses the marked one.
    void typeIntoPopup(const std::string& typed);
    int popupMarked() const { return marked_; }
    void pointerClicked(const PointerInfo&) override;
    void onStart() override;
    void onFrame() override;  // the fling, typing
    void drawDecoration(Canvas& canvas) override;
    void drawOverlay(Canvas& canvas) override;
    static void reflect(ClassBuilder<Dropdown>& b);

private:
    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
    int popupScroll_ = 0;
    float fling_ = 0, flingRows_ = 0;
    std::string typedPrefix_;
    double typedAt_ = -1;
    int marked_ = -1;
};

}  // namespace rt
