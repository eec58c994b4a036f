/*
 * Adds two scene components: one sets or flips its object's active state, the other re-raises a
 * Button's click as its own event.
 */
#include "rt/scene_ops.h"

#include "rt/controls.h"

namespace rt {

void Activation::SetActive(bool active) { object().setActive(active); }

void Activation::Toggle() { object().setActive(!object().active()); }

void Activation::reflect(ClassBuilder<Activation>& b) {
    b.op("SetActive", &Activation::SetActive).op("Toggle", &Activation::Toggle);
}

void ButtonCalls::onCreate() {
    Ref<ButtonCalls> self(this);
    // The handle is stored because onDestroyed needs it to detach this lambda if the Button is
    // still found.
    listener_ = object().require<Button>().clicked.addListener([self] { self->clicked.invoke(); });
}

void ButtonCalls::onDestroyed() {
    if (auto* b = object().get<Button>()) b->clicked.removeListener(listener_);
}

void ButtonCalls::reflect(ClassBuilder<ButtonCalls>& b) { b.field("clicked", &ButtonCalls::clicked); }

void registerSceneOps(Registry& registry) {
    registry.add<Activation>();
    registry.add<ButtonCalls>();
}

}  // namespace rt
