/*
 * Plays the show after a photo: a reduced copy flies to the target and shrinks while the pill
 * fades in and out. Show builds the copy and sets time_ to 0, onFrame advances that one clock, and
 * place works out position, size and alpha from it afresh. A negative time_ means idle; Hide sets
 * it and turns both objects off, also when the longer of the two durations has run out.
 */
#include "game/photo/photo_toast.h"

#include <algorithm>
#include <cmath>

#include "rt/log.h"
#include "rt/services.h"
#include "rt/ui_events.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.2f;

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void setAlpha(rt::SceneObject& o, float a) {
    rt::Placement p = o.rect();
    p.alpha = a;
    o.setRect(p);  // drawn again only when it changed
}

}  // namespace

rt::PixelBuffer PhotoToast::sample(const rt::PixelBuffer& photo, int maxW) {
    rt::PixelBuffer out;
    if (photo.width <= 0 || photo.height <= 0 || photo.channels < 3) return out;
    // Rounded up so the copy is never wider than maxW: 1920 pixels at 480 give step 4 and 480
    // across, 2000 give step 5 and 400.
    int step = std::max(1, (photo.width + maxW - 1) / std::max(1, maxW));
    out.width = photo.width / step;
    out.height = photo.height / step;
    out.channels = 4;
    out.data.resize(size_t(out.width) * out.height * 4);
    const size_t stride = photo.stride();
    // Pixel data shorter than its stated size yields an empty picture, which Show treats as a
    // missing photo.
    if (photo.data.size() < stride * size_t(photo.height)) return {};
    uint8_t* d = out.data.data();
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = photo.data.data() + size_t(y) * step * stride;
        for (int x = 0; x < out.width; ++x, d += 4) {
            const uint8_t* p = row + size_t(x) * step * photo.channels;
            d[0] = p[0], d[1] = p[1], d[2] = p[2];
            d[3] = photo.channels == 4 ? p[3] : 255;
        }
    }
    return out;
}

void PhotoToast::Show(const rt::PixelBuffer& photo) {
    if (flyer) {
        rt::PixelBuffer small = sample(photo, 480);
        if (auto* image = flyer->get<rt::Image>(); image && small.width > 0) {
            image->setSprite(
                std::make_shared<const rt::Sprite>("PhotoToast/" + std::to_string(++shown_), std::move(small)));
            image->setEnabled(true);
            flyer->setActive(true);
        } else {
            rt::log("PhotoToast on \"", object().path(), "\": the photo or the flyer's Image is missing; no flight");
        }
    }
    if (pill) pill->setActive(true);
    time_ = 0;
    // Placed at once, after the activation because place skips inactive objects; otherwise the
    // flyer would still have the small size and faded alpha its last flight ended with.
    place();
}

void PhotoToast::Hide() {
    time_ = -1;
    if (flyer) flyer->setActive(false);
    if (pill) pill->setActive(false);
}

void PhotoToast::onFrame() {
    if (time_ < 0) return;
    time_ += rt::frameDelta();
    if (time_ >= std::max(flySeconds, showSeconds)) {
        Hide();
        return;
    }
    place();
}

void PhotoToast::place() {
    if (flyer && flyer->active()) {
        // A flySeconds of 0 ends here, before the divisions by it below.
        if (time_ >= flySeconds) {
            flyer->setActive(false);
        } else {
            float k = rt::ui::canvasScale(rt::ui::layoutScreenSize());
            rt::Size screen = rt::ui::layoutScreenSize();
            rt::Rect home = rt::ui::screenRect(object());
            rt::Vec2 from{0, 0}, fromSize{float(screen.w) / k * 0.8f, float(screen.h) / k * 0.8f};
            rt::Vec2 to = from, toSize{fromSize.x * 0.1f, fromSize.y * 0.1f};
            if (rt::SceneObject* t = target.get(); t && t->activeInTree()) {
                rt::Rect r = rt::ui::screenRect(*t);
                // Centre to centre, divided by k to turn screen pixels into canvas units.
                to = {(r.x + r.w / 2 - (home.x + home.w / 2)) / k, (r.y + r.h / 2 - (home.y + home.h / 2)) / k};
                toSize = {r.w / k, r.h / k};
            }
            float s = smooth(time_ / flySeconds);
            rt::Placement p = flyer->rect();
            p.pos = {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s};
            p.size = {fromSize.x + (toSize.x - fromSize.x) * s, fromSize.y + (toSize.y - fromSize.y) * s};
            // Must precede setAlpha, since p still holds the previous frame's alpha. With 0.6 s
            // the fade starts at 0.45 s and is half done at 0.525 s.
            flyer->setRect(p);
            // It lands: the last part of the flight fades it into the button.
            setAlpha(*flyer, 1 - smooth((time_ - flySeconds * 0.75f) / (flySeconds * 0.25f)));
        }
    }
    if (pill && pill->active()) {
        // The smaller ramp wins: with 1.8 s the pill is fully opaque from 0.2 to 1.6 s.
        float in = smooth(time_ / kFadeSeconds), out = smooth((showSeconds - time_) / kFadeSeconds);
        setAlpha(*pill, std::min(in, out));
    }
}

void PhotoToast::reflect(rt::ClassBuilder<PhotoToast>& b) {
    b.field("flyer", &PhotoToast::flyer)
        .field("pill", &PhotoToast::pill)
        .field("target", &PhotoToast::target)
        .field("flySeconds", &PhotoToast::flySeconds)
        .field("showSeconds", &PhotoToast::showSeconds)
        .op("Hide", &PhotoToast::Hide);
}

}  // namespace game
