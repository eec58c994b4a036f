#pragma once
// The answer to a photo beyond the flash: the photo itself shrinks from the whole screen and
// flies to where photos are kept (the album button, or the camera where there is none), and
// a "Saved to your photos" pill shows for a moment at the bottom of the screen.
//
// - ScreenShot calls Hide() before the screen is read back and Show() once the photo is
//   saved, so neither is ever in a photo.
// - `flyer` is an Image centred on this object; `pill` holds the words. Both are inactive
//   while nothing shows.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace game {

class PhotoToast : public rt::Component {
    RT_COMPONENT(PhotoToast)
public:
    rt::ObjRef flyer;
    rt::ObjRef pill;
    rt::ObjRef target;  // where the photo flies; unset: it shrinks in place
    float flySeconds = 0.6f;
    float showSeconds = 1.8f;  // the pill, fades included

    void Show(const rt::PixelBuffer& photo);
    void Hide();
    bool showing() const { return time_ >= 0; }

    void onFrame() override;
    static void reflect(rt::ClassBuilder<PhotoToast>& b);

    // A small copy for the flight: every n-th pixel, as RGBA (a box filter would cost the
    // capture frame milliseconds it does not have).
    static rt::PixelBuffer sample(const rt::PixelBuffer& photo, int maxW);

private:
    void place();
    float time_ = -1;  // seconds since Show, -1 while hidden
    int shown_ = 0;  // photos shown, for the flyer's sprite names
};

}  // namespace game
