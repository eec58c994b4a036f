#pragma once
// Controls. A click is a press and release over the same control that is the topmost target
// under the pointer, when it is interactable. Setting a value (from code or by hand) fires
// the value-changed event only when the value really changes.
#include <string>
#include <vector>

#include "rt/event.h"
#include "rt/graphic.h"

namespace rt {

// Base of every control: interactable flag and the tints of its target graphic.
class Selectable : public Component, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "Selectable";   // for Ref<Selectable> messages
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> targetGraphic;   // tinted; defaults to the Graphic on the same object
    // The tint to multiply into the target graphic's colour now.
    Color currentTint() const;
    void onPointerEnter() override;
    void onPointerExit() override;
    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onEnable() override;
    void onDisable() override;
    // The graphic that takes the tints (targetGraphic, else the Graphic on this object).
    Graphic* target() const;
    // Pushes currentTint() into the target graphic.
    void refreshTint();
    // Drawn right after this object's graphics, and after the whole tree (popups).
    virtual void drawDecoration(Canvas&) {}
    virtual void drawOverlay(Canvas&) {}
    bool hovered = false, pressed = false;
    bool interactable_ = true;
};

class Button : public Selectable {
    RT_COMPONENT(Button)
public:
    Event<> onClick;
    void onPointerClick(const PointerEventData&) override;
    static void reflect(ClassBuilder<Button>& b);
};

class Slider : public Selectable {
    RT_COMPONENT(Slider)
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    float value() const { return value_; }
    void setValue(float v);                 // clamps; fires onValueChanged when it changes
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    // The value a press or drag at this screen point gives (the handle's parent area, or
    // the slider's own rectangle when there is no handle).
    float valueAtPoint(Vec2 screenPoint) const;
    void placeParts();
    Ref<Graphic> fill;                      // optional parts; drawn by their own graphics
    Ref<Graphic> handle;
    void onPointerDown(const PointerEventData&) override;
    void onDrag(const PointerEventData&) override;
    void update() override;                 // places the fill and handle
    static void reflect(ClassBuilder<Slider>& b);
    float value_ = 0;
};

class Toggle;
class ToggleGroup : public Component {
    RT_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;
    void notifyOn(Toggle& t);     // turns the group's other toggles off
    static void reflect(ClassBuilder<ToggleGroup>& b);
};

class Toggle : public Selectable {
    RT_COMPONENT(Toggle)
public:
    Event<bool> onValueChanged;
    Ref<ToggleGroup> group;
    Ref<Graphic> checkmark;       // shown while on
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);        // fires onValueChanged when it changes
    void setIsOnWithoutNotify(bool on);
    void showCheckmark();
    void onPointerClick(const PointerEventData&) override;
    void awake() override;
    static void reflect(ClassBuilder<Toggle>& b);
    bool isOn_ = false;
};

class Text;
// A caption showing the chosen option and a scrollable popup list of the options.
class Dropdown : public Selectable {
    RT_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    Event<int> onValueChanged;
    Ref<Text> caption;            // shows options[value]
    int value() const { return value_; }
    void setValue(int v);         // clamped to the options; fires when it changes
    void setValueWithoutNotify(int v);
    void addOptions(const std::vector<std::string>& more);
    void addOption(const std::string& option) { addOptions({option}); }
    void removeOption(int index); // throws IndexError
    void clearOptions();
    int optionCount() const { return static_cast<int>(options.size()); }
    void refreshShownValue();
    // The popup: opened by a click, lists the options, scrolls; a click on one chooses it.
    bool expanded() const { return expanded_; }
    void show();
    void hide();
    // The screen rectangle of option `index` in the open popup, scrolling it into view first
    // (scripted play clicks there). Throws IndexError for an index that does not exist.
    Rect optionScreenRect(int index);
    int popupScroll = 0;          // first option shown in the popup
    int maxVisibleOptions = 7;
    // Popup geometry in screen pixels (valid while expanded).
    Rect popupRect() const;
    float popupRowHeight() const;
    int popupVisibleCount() const;
    int popupOptionAt(Vec2 screenPoint) const;   // -1 when the point is on no option
    void scrollPopup(int rows);                  // clamped
    void onPointerClick(const PointerEventData&) override;
    void start() override;
    void drawDecoration(Canvas& canvas) override;
    void drawOverlay(Canvas& canvas) override;
    static void reflect(ClassBuilder<Dropdown>& b);
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace rt
