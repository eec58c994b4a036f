// Scene fields of the runtime's own components.
#include "rt/animator.h"
#include "rt/audio.h"
#include "rt/controls.h"
#include "rt/registry.h"
#include "rt/runtime_components.h"
#include "rt/scene_ops.h"
#include "rt/text.h"
#include "rt/visual.h"

namespace rt {

// Binds scene names to the members and methods of the runtime's own components, then enters those
// components in a Registry. Fields that several components have in common are bound once, by
// templates that take the builder of the concrete class: a component's reflect calls the shared
// one, if it has one, and then adds its own fields and operations. Text and RichText reach the
// Visual fields through reflectTextBox. The names are string literals, so renaming a C++ member
// leaves its scene name as it was, while editing a string changes what scenes have to say.
template <class T>
void Visual::reflectVisual(ClassBuilder<T>& b) {
    b.template field<Color>("color", &T::color_)
        .template field<bool>("takesPointer", &T::takesPointer)
        .template field<Vec2>("hitSize", &T::hitSize);
}

template <class T>
void Control::reflectControl(ClassBuilder<T>& b) {
    // The template keyword is needed because the type of b depends on T; without it the < would be
    // parsed as less-than. The value type is spelled out because &T::idleTint, for an inherited
    // member, is a pointer to a member of the class that declares it, not of T.
    b.template field<bool>("interactable", &T::interactable_)
        .template field<Color>("idleTint", &T::idleTint)
        .template field<Color>("hoverTint", &T::hoverTint)
        .template field<Color>("pressTint", &T::pressTint)
        .template field<Color>("disabledTint", &T::disabledTint)
        .template field<Ref<Visual>>("tinted", &T::tinted);
}

void Image::reflect(ClassBuilder<Image>& b) {
    reflectVisual(b);
    b.field("sprite", &Image::sprite_).field("keepAspect", &Image::keepAspect_);
}

void Outline::reflect(ClassBuilder<Outline>& b) {
    // The color here is Outline's own: reflectVisual is not called, so takesPointer and hitSize
    // are not among its fields.
    b.field("color", &Outline::color_).field("thickness", &Outline::thickness_);
}

void Panel::reflect(ClassBuilder<Panel>& b) {
    reflectVisual(b);
    b.field("cornerRadius", &Panel::cornerRadius_);
}

void Shape::reflect(ClassBuilder<Shape>& b) {
    reflectVisual(b);
    b.field("kind", &Shape::kind_);
}

// Defined in a source file, so it is instantiated just for the calls made here, by Text and
// RichText. Another text class needs its reflect in this file too, or it will not link.
template <class T>
void TextBox::reflectTextBox(ClassBuilder<T>& b) {
    reflectVisual(b);
    b.template field<std::string>("text", &T::text_)
        .template field<int>("fontSize", &T::fontSize_)
        .template field<TextAlign>("alignment", &T::alignment_)
        .template field<bool>("wrap", &T::wrap_);
}

void Text::reflect(ClassBuilder<Text>& b) {
    reflectTextBox(b);
    b.field("bold", &Text::bold_).field("font", &Text::font_);
}

void RichText::reflect(ClassBuilder<RichText>& b) {
    reflectTextBox(b);
    // There is no bold as in Text; the layout of a RichText does not set that parameter either.
    b.field("font", &RichText::font_);
}

void Button::reflect(ClassBuilder<Button>& b) {
    reflectControl(b);
    b.field("clicked", &Button::clicked);
}

void Slider::reflect(ClassBuilder<Slider>& b) {
    reflectControl(b);
    // The field "value" is bound to the member itself, while the operation "SetValue" goes through
    // setValue. Dropdown has the same pair.
    b.field("minimum", &Slider::minimum)
        .field("maximum", &Slider::maximum)
        .field("integersOnly", &Slider::integersOnly)
        .field("value", &Slider::value_)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("valueChanged", &Slider::valueChanged)
        .field("released", &Slider::released)
        .op("SetValue", &Slider::setValue);
}

void RadioGroup::reflect(ClassBuilder<RadioGroup>& b) { b.field("allowNone", &RadioGroup::allowNone); }

void Toggle::reflect(ClassBuilder<Toggle>& b) {
    reflectControl(b);
    // Scene names and C++ names part ways here: "SetIsOn" runs setChecked.
    b.field("checked", &Toggle::checked_)
        .field("group", &Toggle::group)
        .field("mark", &Toggle::mark)
        .field("valueChanged", &Toggle::valueChanged)
        .op("SetIsOn", &Toggle::setChecked);
}

void Dropdown::reflect(ClassBuilder<Dropdown>& b) {
    reflectControl(b);
    b.field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("caption", &Dropdown::caption)
        .field("maxVisibleOptions", &Dropdown::maxVisibleOptions)
        .field("openCentredOn", &Dropdown::openCentredOn)
        .field("listCard", &Dropdown::listCard)
        .field("listChosen", &Dropdown::listChosen)
        .field("listMarked", &Dropdown::listMarked)
        .field("listBar", &Dropdown::listBar)
        .field("listTick", &Dropdown::listTick)
        .field("valueChanged", &Dropdown::valueChanged)
        .op("SetValue", &Dropdown::setValue)
        .op("Show", &Dropdown::show)
        .op("Hide", &Dropdown::hide);
}

void Animator::reflect(ClassBuilder<Animator>& b) {
    b.field("states", &Animator::states).field("defaultState", &Animator::defaultState).op("Play", &Animator::play);
}

void AudioSource::reflect(ClassBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop)
        .field("autoplay", &AudioSource::autoplay)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

void registerRuntimeComponents(Registry& r) {
    registerSceneOps(r);
    // A new component needs its own add line here as well as a reflect above.
    r.add<Image>();
    r.add<Outline>();
    r.add<Panel>();
    r.add<Shape>();
    r.add<Text>();
    r.add<RichText>();
    r.add<Button>();
    r.add<Slider>();
    r.add<RadioGroup>();
    r.add<Toggle>();
    r.add<Dropdown>();
    r.add<Animator>();
    r.add<AudioSource>();
}

}  // namespace rt
