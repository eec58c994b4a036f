#pragma once
// A Yes/No dialog. Usually the exit dialog behind the back key (Yes quits, No hides it);
// with RateApp set a rate-the-game dialog whose Yes records the agreement. On an object
// named "Settings" it also carries the music and sound sliders: child 0's children 1 and 2.
#include "rt/controls.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class CloseApp : public rt::Component {
    RT_COMPONENT(CloseApp)
public:
    rt::ObjRef Yes;  // holds the Yes button
    rt::ObjRef No;  // holds the No button
    bool CloseAppA = true;  // Yes quits
    bool RateApp = false;  // Yes records "RateApp" = 1 (before quitting, if CloseAppA)
    rt::Ref<rt::Slider> SliderMusic;
    rt::Ref<rt::Slider> SliderSound;

    // Bound to the sliders' value changes.
    void ChangeMusicVolume();
    void ChangeSoundVolume();

    void onStart() override;

    static void reflect(rt::ClassBuilder<CloseApp>& b);

private:
    void NoF();
    void YesRate();
    void YesF();
};

}  // namespace game
