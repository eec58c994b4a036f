#pragma once
// A sideways swipe over the wardrobe's page turns it: the swipe presses the arrow it stands
// for (its sound, its count towards the next advert and the carousel's own operation, click
// lock included), so the page rules are the arrows' rules.
//
// - Only a stroke that began on the wardrobe and inside Area counts, so a swipe over the
//   closet, a dialog or the character turns nothing; nor does one while the arrow is hidden
//   (the closet shows) or off.
// - It must run sideways at least kMinUnits canvas units (more than any item button is wide,
//   so a swipe never doubles as a tap on the item it began on) and more sideways than down.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class WardrobeSwipe : public rt::Component {
    RT_COMPONENT(WardrobeSwipe)
public:
    static constexpr float kMinUnits = 220;

    rt::ObjRef LeftArrow;  // pressed by a swipe to the right (the page before)
    rt::ObjRef RightArrow;  // pressed by a swipe to the left (the next page)
    rt::ObjRef Area;  // where a swipe may begin: the page's rectangle

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<WardrobeSwipe>& b);

private:
    unsigned long long seen_ = 0;
};

}  // namespace game
