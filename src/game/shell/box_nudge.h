#pragma once
// A sleeping box on the level map answers a tap with a shake and a short bubble, so the
// player sees it is not ready rather than broken. It changes nothing of the box's own rules:
// the box decides open or closed on its own, and an open box's tap is left alone here.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace game {

class BoxNudge : public rt::Component {
    RT_COMPONENT(BoxNudge)
public:
    static constexpr float kShakeSeconds = 0.45f;

    rt::SpritePtr ClosedBox;  // the picture the box shows while it sleeps
    rt::ObjRef Bubble;  // carries a NoteBubble

    void Nudge();  // bound to the box's click
    void onFrame() override;

    bool shaking() const { return shake_ > 0; }
    static void reflect(rt::ClassBuilder<BoxNudge>& b);

private:
    float shake_ = 0;
};

}  // namespace game
