#pragma once
// Small helpers for scene files: switch objects on and off from wired calls, and give a
// button more wired calls than its prefab carries.
//
//   {"type": "Activation"}   on "Settings", then a button wires
//     {"target": "Settings", "component": "Activation", "op": "SetActive", "arg": true}
//   {"type": "ButtonCalls", "clicked": [ ...wired calls... ]}   beside a Button: the calls run
//     on each click of that button, after the button's own wired calls.
#include "rt/event.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace rt {

// Switches its own object. Wired calls reach it while the object is inactive, too.
class Activation : public Component {
    RT_COMPONENT(Activation)
public:
    void SetActive(bool active);
    void Toggle();
    static void reflect(ClassBuilder<Activation>& b);
};

// More wired calls for the Button on the same object. They are added as one listener when
// this component wakes, so they run after the button's scene-wired calls and after the
// listeners that other components added before it.
class ButtonCalls : public Component {
    RT_COMPONENT(ButtonCalls)
public:
    Event<> clicked;
    void onCreate() override;
    void onDestroyed() override;
    static void reflect(ClassBuilder<ButtonCalls>& b);

private:
    ListenerId listener_ = 0;
};

// Registers Activation and ButtonCalls.
void registerSceneOps(Registry& registry);

}  // namespace rt
