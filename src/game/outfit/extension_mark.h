#pragma once
// Shows on an extension button what it does to the hair she wears now:
//
// - the "on" button is highlighted while its extension layer shows; the "off" one is never
//   highlighted (an "off" lit from the start read as a choice made) and is dimmed while there
//   is nothing to take off;
// - the face shows the worn hairstyle's own extension in its dye (the character's dresser,
//   beside the layer, says which character), so the buttons match her hair; with the default
//   hairstyle, which has none, the face the scene set stays.
//
// It watches the layer rather than the outfit's flags, so it agrees with what the player sees
// (a hairstyle change that drops the extensions included).
#include <string>

#include "rt/object.h"
#include "rt/registry.h"
#include "rt/visual.h"

namespace game {

class ExtensionMark : public rt::Component {
    RT_COMPONENT(ExtensionMark)
public:
    static constexpr float kDimmed = 0.45f;

    rt::ObjRef layer;  // the character's extension layer (ExtensiiF or ExtensiiS)
    bool on = true;  // the button puts the extension on

    void onStart() override { refresh(); }
    void onFrame() override { refresh(); }
    void refresh();

    static void reflect(rt::ClassBuilder<ExtensionMark>& b);

private:
    rt::Image* faceImage();
    void showHair(rt::Image& image);
    std::string face_;  // the sprite the face was last given
};

}  // namespace game
