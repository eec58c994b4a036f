// Scene fields of the runtime's own components.
#include "rt/animator.h"
#include "rt/audio.h"
#include "rt/controls.h"
#include "rt/graphic.h"
#include "rt/registry.h"
#include "rt/runtime_components.h"
#include "rt/scene_ops.h"
#include "rt/text.h"

namespace rt {

namespace {

// Shared by the reflect methods below whose types have color and raycastTarget. The type of b
// depends on T, so the template keyword is needed before field.
template <class T>
void graphicFields(ClassBuilder<T>& b) {
    b.template field<Color>("color", &T::color).template field<bool>("raycastTarget", &T::raycastTarget);
}

// The common part of Button, Slider, Toggle and Dropdown; each adds its own entries after these.
// The interactable entry binds the member interactable_ itself, not a setter.
template <class T>
void selectableFields(ClassBuilder<T>& b) {
    b.template field<bool>("interactable", &T::interactable_)
        .template field<Color>("normalColor", &T::normalColor)
        .template field<Color>("highlightedColor", &T::highlightedColor)
        .template field<Color>("pressedColor", &T::pressedColor)
        .template field<Color>("disabledColor", &T::disabledColor)
        .template field<Ref<Graphic>>("targetGraphic", &T::targetGraphic);
}

}  // namespace

void Image::reflect(ClassBuilder<Image>& b) {
    graphicFields(b);
    b.field("sprite", &Image::sprite_).field("preserveAspect", &Image::preserveAspect);
}

// Does not go through graphicFields: color is registered here directly, and there is no
// raycastTarget entry.
void Outline::reflect(ClassBuilder<Outline>& b) {
    b.field("color", &Outline::color).field("thickness", &Outline::thickness);
}

void Panel::reflect(ClassBuilder<Panel>& b) {
    graphicFields(b);
    b.field("cornerRadius", &Panel::cornerRadius);
}

void Shape::reflect(ClassBuilder<Shape>& b) {
    graphicFields(b);
    b.field("kind", &Shape::kind);
}

void Text::reflect(ClassBuilder<Text>& b) {
    graphicFields(b);
    // The string is the registered name and is independent of the member: "text" binds text_, so
    // renaming the member leaves the name as it was, while editing the string changes it.
    b.field("text", &Text::text_)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("font", &Text::font);
}

// Same entries as Text except bold and font, which are not registered here.
void RichText::reflect(ClassBuilder<RichText>& b) {
    graphicFields(b);
    b.field("text", &RichText::text_)
        .field("fontSize", &RichText::fontSize)
        .field("alignment", &RichText::alignment)
        .field("wrap", &RichText::wrap);
}

void Button::reflect(ClassBuilder<Button>& b) {
    selectableFields(b);
    b.field("onClick", &Button::onClick);
}

void Slider::reflect(ClassBuilder<Slider>& b) {
    selectableFields(b);
    // The value can be reached in two ways: the field "value" binds the stored value_, while the
    // op "SetValue" goes through setValue. Toggle and Dropdown follow the same split.
    b.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
}

void ToggleGroup::reflect(ClassBuilder<ToggleGroup>& b) { b.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void Toggle::reflect(ClassBuilder<Toggle>& b) {
    selectableFields(b);
    // The field binds isOn_ directly; the op calls setIsOn.
    b.field("isOn", &Toggle::isOn_)
        .field("group", &Toggle::group)
        .field("checkmark", &Toggle::checkmark)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("SetIsOn", &Toggle::setIsOn);
}

void Dropdown::reflect(ClassBuilder<Dropdown>& b) {
    selectableFields(b);
    // Show and Hide are registered as ops beside SetValue, so the list can be opened and closed by
    // name.
    b.field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("caption", &Dropdown::caption)
        .field("maxVisibleOptions", &Dropdown::maxVisibleOptions)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .op("SetValue", &Dropdown::setValue)
        .op("Show", &Dropdown::show)
        .op("Hide", &Dropdown::hide);
}

void Animator::reflect(ClassBuilder<Animator>& b) {
    b.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .op("Play", &Animator::play);
}

void AudioSource::reflect(ClassBuilder<AudioSource>& b) {
    // Here volume binds the member volume_, and only play and stop are exposed as ops.
    b.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

// Registers the scene ops as well, so a caller needs just this one call. Each component with a
// reflect method above has its add line here; a new one needs both.
void registerRuntimeComponents(Registry& r) {
    registerSceneOps(r);
    r.add<Image>();
    r.add<Outline>();
    r.add<Panel>();
    r.add<Shape>();
    r.add<Text>();
    r.add<RichText>();
    r.add<Button>();
    r.add<Slider>();
    r.add<ToggleGroup>();
    r.add<Toggle>();
    r.add<Dropdown>();
    r.add<Animator>();
    r.add<AudioSource>();
}

}  // namespace rt
