/*
 * Gives scenes named operations for switching an object on or off, and passes a Button's click on
 * to a second event.
 */
#include "rt/scene_ops.h"

#include "rt/controls.h"

namespace rt {

void Activation::SetActive(bool active) { gameObject().setActive(active); }

void Activation::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

void Activation::reflect(ClassBuilder<Activation>& b) {
    b.op("SetActive", &Activation::SetActive).op("Toggle", &Activation::Toggle);
}

void ButtonCalls::awake() {
    // The listener captures a Ref instead of a bare this.
    Ref<ButtonCalls> self(this);
    listener_ = gameObject().require<Button>().onClick.addListener([self] { self->onClick.invoke(); });
}

void ButtonCalls::onDestroy() {
    // Uses get, not require, because the Button may be absent by now.
    if (auto* b = gameObject().get<Button>()) b->onClick.removeListener(listener_);
}

void ButtonCalls::reflect(ClassBuilder<ButtonCalls>& b) { b.field("onClick", &ButtonCalls::onClick); }

void registerSceneOps(Registry& registry) {
    registry.add<Activation>();
    registry.add<ButtonCalls>();
}

}  // namespace rt
