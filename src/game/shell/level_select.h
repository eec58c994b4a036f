#pragma once
// A level box on the level map. On start it shows itself open or closed by the scene count
// LevelNr and, when open, starts its transition when clicked. Needs an Image, a Button and
// an Animator beside it.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace game {

class LevelSelect : public rt::Component {
    RT_COMPONENT(LevelSelect)
public:
    bool Dreapta = false;  // the right-hand box
    rt::ObjRef TransitieIn1;  // started by TST
    rt::ObjRef TransitIn2;  // started by TST2
    rt::ObjRef TransitIn3;  // started by TST3
    rt::SpritePtr OpenBox;
    rt::SpritePtr ClosedBox;
    rt::AudioClipPtr LockedSound;  // a closed box answers a tap with this instead of its click

    void onStart() override;

    static void reflect(rt::ClassBuilder<LevelSelect>& b);

private:
    void TST();
    void TST2();
    void TST3();
    void Open(void (LevelSelect::*clicked)());
    void Closed();
};

}  // namespace game
