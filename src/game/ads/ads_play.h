#pragma once
// The advert trigger: placed where an advert may appear, it shows the manager's
// interstitial on its start once five or more button clicks have passed since the last one.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class AdsPlay : public rt::Component {
    RT_COMPONENT(AdsPlay)
public:
    void onStart() override;
    static void reflect(rt::ClassBuilder<AdsPlay>& b);
};

}  // namespace game
