#pragma once
// Makes its button's click audible at the player's sound volume and counts every click in
// SoundManager::NrClick3, the count the transition advert goes by.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SoundButton : public rt::Component {
    RT_COMPONENT(SoundButton)
public:
    bool cantPlay = false;  // origin's AudioSource plays the sound, not this object's
    rt::ObjRef origin;
    bool justButton = false;  // count the click, play nothing
    bool countsClick = true;  // false: a tap beside the buttons (a miss), heard but not counted

    void onStart() override;

    static void reflect(rt::ClassBuilder<SoundButton>& b);

private:
    void PlaySound();
};

}  // namespace game
