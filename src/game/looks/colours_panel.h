#pragma once
// The dress-up's panel of the character's own colours: six skin tones and six eye colours, the
// chosen ones outlined. A choice is hers from then on (CharacterColours stores it), goes into
// the looks she saves and is one undo step of the quick tools. The back key closes the panel.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class ColoursPanel : public rt::Component {
    RT_COMPONENT(ColoursPanel)
public:
    int character = 1;
    rt::ObjRef Panel;  // shown and hidden by Toggle and Close
    rt::ObjRef SkinChoices;  // child n: tone n
    rt::ObjRef EyeChoices;  // child n: eye colour n

    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;

    void Toggle();
    void Close();
    void Skin(int tone);
    void Eyes(int colour);

    static void reflect(rt::ClassBuilder<ColoursPanel>& b);

private:
    void outline();
};

}  // namespace game
