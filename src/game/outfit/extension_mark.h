#pragma once
// Shows on an extension button whether it names what the character wears now: the "on" button
// of a pair is highlighted while its extension layer shows, the "off" one while it does not.
// It watches the layer rather than the outfit's flags, so it agrees with what the player sees
// (a hairstyle change that drops the extensions included).
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class ExtensionMark : public rt::Component {
    RT_COMPONENT(ExtensionMark)
public:
    rt::ObjRef layer;  // the character's extension layer (ExtensiiF or ExtensiiS)
    bool on = true;  // the button puts the extension on

    void onStart() override { refresh(); }
    void onFrame() override { refresh(); }
    void refresh();

    static void reflect(rt::ClassBuilder<ExtensionMark>& b);
};

}  // namespace game
