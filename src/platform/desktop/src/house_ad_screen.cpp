// The house advert's objects: built over the game when a showing starts and again whenever
// something took them away, so the advert stays on top until it is closed.
#include "house_ad_screen.h"

#include <string>

#include "rt/controls.h"
#include "rt/resources.h"
#include "rt/text.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace rt {

// Times the close control in world seconds and builds the advert's objects on demand. A showing
// starts with begin(), then each frame needs update() before keep(), because update() only sets a
// flag and keep() applies it to the objects. The flag lives here and not in the scene, so an
// advert that has to be rebuilt gets its close control back in the right state. build() must add
// that control last, since keep() finds it by its place among the children.
void HouseAdScreen::begin(World* world, double closeDelay) {
    shownAt_ = world ? world->time() : 0;
    closeVisible_ = closeDelay <= 0;
}

void HouseAdScreen::update(World* world, double closeDelay) {
    // The flag is only ever switched on here: a showing begun at 12 seconds with a delay of 5 gets
    // its close control at 17 and keeps it.
    if (world && world->time() - shownAt_ >= closeDelay) closeVisible_ = true;
}

bool HouseAdScreen::keep(World* world, Resources* resources, bool testAd) {
    SceneObject* root = overlay_.keep(world, "Interstitial", [&](SceneObject& r) { build(r, resources, testAd); });
    if (!root) return false;
    if (root->childCount() > 0) {
        SceneObject& close = root->child(root->childCount() - 1);
        // Compared first, so setActive() is called on a change and not on every frame.
        if (close.active() != closeVisible_) close.setActive(closeVisible_);
    }
    return true;
}

void HouseAdScreen::remove() {
    overlay_.remove();
    // With the flag cleared, closable() is false until the next begin() or update() sets it.
    closeVisible_ = false;
}

void HouseAdScreen::build(SceneObject& r, Resources* res, bool testAd) {
    World& w = r.world();
    auto& bg = r.add<Panel>();  // full screen: nothing below takes a press
    bg.setColor({0.20f, 0.09f, 0.36f, 1});
    // The button sits on the root, so a press anywhere on the advert counts; the close control is
    // a child with a button of its own.
    auto& advert = r.add<Button>();
    // Copies of the callbacks, which hold the SDK weakly: a click after it is gone does nothing.
    advert.clicked.addListener([f = clicks_.advert] {
        if (f) f();
    });

    // The picture is optional: without resources, or without this sprite, the panel is drawn from
    // text and shapes.
    SpritePtr art = res && res->hasSprite("Ads/HouseAd") ? res->sprite("Ads/HouseAd") : nullptr;
    if (art) {
        SceneObject& a = w.createObject("Art", &r);
        stretchFull(a);
        auto& img = a.add<Image>();
        img.setSprite(art);
        img.setKeepAspect(true);
        // The picture covers the root, so it must let presses through to the root's button.
        img.takesPointer = false;
    } else {
        auto label = [&](const char* name, SceneObject& parent, const std::string& text, int size, bool bold,
                         Color color, Vec2 pos, Vec2 box) {
            SceneObject& o = w.createObject(name, &parent);
            placeAt(o, {0.5f, 0.5f}, pos, box);
            auto& t = o.add<Text>();
            t.setText(text);
            t.setFontSize(size);
            t.setBold(bold);
            t.setColor(color);
            return &o;
        };
        label("Headline", r, "More games from the makers of Dress-up!", 96, true, {1, 1, 1, 1}, {0, -200}, {1640, 280});
        label("Tagline", r, "Dress up, style and play. Tap to see them all.", 56, false, {0.92f, 0.86f, 1, 1}, {0, 40},
              {1500, 160});
        SceneObject& play = w.createObject("Play", &r);
        placeAt(play, {0.5f, 0.5f}, {0, 270}, {560, 140});
        auto& pp = play.add<Panel>();
        pp.setColor({1, 0.36f, 0.6f, 1});
        // Half the height of 140, which rounds the ends fully; the close control's 55 of 110 makes
        // a circle in the same way.
        pp.setCornerRadius(70);
        // The position and the box are left at zero because stretchFull() lays the label over its
        // parent.
        SceneObject* pl = label("Label", play, "PLAY NOW", 60, true, {1, 1, 1, 1}, {0, 0}, {0, 0});
        stretchFull(*pl);
    }

    if (testAd) {
        SceneObject& tag = w.createObject("TestAd", &r);
        placeAt(tag, {0.5f, 0}, {0, 24}, {360, 84}, {0.5f, 0});
        auto& tp = tag.add<Panel>();
        tp.setColor({1, 1, 1, 0.92f});
        tp.setCornerRadius(10);
        SceneObject& tl = w.createObject("Label", &tag);
        stretchFull(tl);
        auto& tt = tl.add<Text>();
        tt.setText("Test Ad");
        tt.setFontSize(48);
        tt.setBold(true);
        tt.setColor({0.1f, 0.1f, 0.1f, 1});
    }

    // Last child: keep() shows it when its time comes.
    SceneObject& close = w.createObject("Close", &r);
    placeAt(close, {1, 0}, {-30, 30}, {110, 110}, {1, 0});
    auto& cp = close.add<Panel>();
    cp.setColor({0, 0, 0, 0.6f});
    cp.setCornerRadius(55);
    auto& cb = close.add<Button>();
    // The callback is copied, so the button does not depend on this screen object staying at its
    // address.
    cb.clicked.addListener([f = clicks_.close] {
        if (f) f();
    });
    SceneObject& cl = w.createObject("Label", &close);
    stretchFull(cl);
    auto& ct = cl.add<Text>();
    ct.setText("X");
    ct.setFontSize(60);
    ct.setBold(true);
    ct.setColor({1, 1, 1, 1});
    close.setActive(closeVisible_);
}

}  // namespace rt
