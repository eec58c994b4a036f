/*
 * Edits the picture held in StudioState and mirrors it onto the scene's objects. Setting a
 * backdrop or frame and placing by tap copy the picture, change it and hand the copy to
 * StudioState::changed(). A drag keeps its copy in before_ from dragNew() or grab() until
 * finishHeld(), with touch() marking the moves between, so the whole gesture is one undo step.
 * onFrame() compares the revision and the screen size with those last drawn and calls show() when
 * either differs. While held_ is 0 or more, undo, redo, placing, a second grab and the wheel are
 * refused.
 */
#include "game/studio/studio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/shell/back_panels.h"
#include "game/shell/screen_pixels.h"
#include "rt/controls.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/resources.h"
#include "rt/services.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

namespace {

constexpr float kWheelStep = 1.1f;  // scale per wheel step
constexpr float kWheelTurn = 15;  // degrees per wheel step with the modifier
constexpr double kWheelJoin = 1.0;  // seconds within which wheel steps make one undo step

struct Ratio {
    const char* name;
    float aspect;
};
// The screens the backdrops and frames are painted for; a screen takes the nearest.
constexpr Ratio kRatios[] = {{"4x3", 4.f / 3}, {"16x9", 16.f / 9}, {"19x9", 19.5f / 9}, {"21x9", 21.f / 9}};

// Brings an angle into (-180, 180]. fmod leaves a value between -360 and 360 with the sign it had,
// so one correction by 360 is enough: 540 becomes 180 and stays, -180 becomes 180, and -190
// becomes 170.
float normalAngle(float a) {
    a = std::fmod(a, 360.f);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

float degrees(rt::Vec2 v) { return std::atan2(v.y, v.x) * 180.f / std::numbers::pi_v<float>; }
float length(rt::Vec2 v) { return std::hypot(v.x, v.y); }

rt::Size screenNow() { return screen_pixels::screenSize(); }

}  // namespace

std::string Studio::screenSprite(const std::string& stem, int n, rt::Size screen) {
    // A height of zero would be a division by zero, so such a screen counts as 16:9.
    float aspect = screen.h > 0 ? float(screen.w) / float(screen.h) : 16.f / 9;
    const Ratio* best = &kRatios[1];
    // Nearest by proportion, not by difference, hence the logarithms. A 2400x1080 screen (2.22) is
    // about 0.025 from 19.5:9 and 0.049 from 21:9, so it takes "19x9".
    for (const Ratio& r : kRatios)
        if (std::fabs(std::log(aspect / r.aspect)) < std::fabs(std::log(aspect / best->aspect))) best = &r;
    return "Studio/" + stem + std::to_string(n) + "-" + best->name;
}

// show() normally sets these class fields, but the reset is static and may run with no Studio
// alive to do it.
void Studio::ResetStudio() {
    StudioState::clear();
    BackdropShown = FrameShown = StickerCount = 0;
}

// The callback holds this, so onDestroyed() has to take it out of back_panels before the component
// is gone.
void Studio::onStart() {
    back_panels::add(this, [this] { return closeOpenPanel(); });
    show();
}

void Studio::onDestroyed() { back_panels::remove(this); }

// The pinch comes first, so that a change of scale or angle made in this frame raises the revision
// before it is compared and is drawn at once.
void Studio::onFrame() {
    if (held_ >= 0) pinch();
    rt::Size screen = screenNow();
    if (StudioState::revision() != shownRevision_ || screen.w != shownFor_.w || screen.h != shownFor_.h) show();
}

// From screen coordinates to canvas units, counted from the corner of this object's rectangle.
// With a canvas scale of 2 and the rectangle at (100, 0), the point (500, 300) becomes (200, 150).
// Without a positive scale the answer is (0, 0).
rt::Vec2 Studio::toCanvas(rt::Vec2 screen) const {
    rt::Rect r = rt::ui::screenRect(object());
    float s = rt::ui::canvasScale(rt::ui::layoutScreenSize());
    if (s <= 0) return {};
    return {(screen.x - r.x) / s, (screen.y - r.y) / s};
}

void Studio::fill(rt::SceneObject& o, rt::Size screen) {
    // The whole screen, past the canvas on a screen that is not 16:9.
    float s = rt::ui::canvasScale(screen);
    // Anchors and pivot in the middle let whatever exceeds the canvas stick out evenly on both
    // sides. At a canvas scale of 1.5 a 2400x1080 screen gives a size of 1600x720; with no
    // positive scale the old size stays.
    rt::Placement r = o.rect();
    r.anchorLo = r.anchorHi = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.pos = {};
    if (s > 0) r.size = {float(screen.w) / s, float(screen.h) / s};
    o.setRect(r);
}

// Shows sprite n of the stem over the whole screen, or hides the object when n is 0, the choice of
// none.
void Studio::showScreenSprite(const rt::ObjRef& ref, const std::string& stem, int n, rt::Size screen) {
    rt::SceneObject* o = ref.get();
    if (!o) return;
    if (n <= 0) {
        if (o->active()) o->setActive(false);
        return;
    }
    fill(*o, screen);
    std::string path = screenSprite(stem, n, screen);
    auto& image = o->require<rt::Image>();
    // The path differs after another choice, and also when the screen has come nearer to another
    // of the painted ratios. An image without a sprite is looked up again at each call.
    if (!image.sprite() || image.sprite()->path() != path) {
        rt::SpritePtr sprite = rt::resources().sprite(path);
        if (!sprite) rt::log("Studio: no sprite \"", path, "\"; nothing shown for ", stem, " ", n);
        image.setSprite(sprite);
    }
    if (!o->active()) o->setActive(true);
}

// Outlines child n and clears the others. A child without an Outline is passed over but still uses
// up its number.
void Studio::outline(const rt::ObjRef& choices, int n) {
    rt::SceneObject* o = choices.get();
    if (!o) return;
    for (int i = 0; i < o->childCount(); ++i)
        if (auto* line = o->child(i).get<rt::Outline>(); line && line->enabled() != (i == n)) line->setEnabled(i == n);
}

// Brings the scene in line with the picture. Pool object i shows sticker i and the objects past
// the end of the list are hidden. The tie is by position only, so after grab() reorders the list
// the objects take on each other's looks while their own order in the scene stays.
void Studio::show() {
    const StudioPicture& p = StudioState::now();
    rt::Size screen = screenNow();
    showScreenSprite(Backdrop, "Backdrop", p.backdrop, screen);
    showScreenSprite(Frame, "Frame", p.frame, screen);
    outline(BackdropChoices, p.backdrop);
    outline(FrameChoices, p.frame);
    for (size_t i = 0; i < Stickers.size(); ++i) {
        rt::SceneObject* o = Stickers[i].get();
        if (!o) continue;
        if (i >= p.stickers.size()) {
            if (o->active()) o->setActive(false);
            continue;
        }
        const PlacedSticker& s = p.stickers[i];
        rt::Placement r = o->rect();
        // Anchored to the canvas corner, so the stored position can be used as it is; the pivot in
        // the middle makes scale and rotation work about the sticker's centre.
        r.anchorLo = r.anchorHi = {0, 0};
        r.pivot = {0.5f, 0.5f};
        r.pos = {s.x, s.y};
        r.size = {stickerSize, stickerSize};
        r.scale = {s.scale, s.scale};
        r.rotation = s.angle;
        o->setRect(r);
        auto& image = o->require<rt::Image>();
        std::string path = "Studio/Sticker" + std::to_string(s.kind);
        if (!image.sprite() || image.sprite()->path() != path) {
            rt::SpritePtr sprite = rt::resources().sprite(path);
            if (!sprite) rt::log("Studio: no sprite \"", path, "\" for a sticker");
            image.setSprite(sprite);
        }
        if (!o->active()) o->setActive(true);
    }
    auto dim = [](const rt::ObjRef& ref, bool on) {
        if (auto* o = ref.get())
            if (auto* b = o->get<rt::Button>(); b && b->interactable() != on) b->setInteractable(on);
    };
    dim(UndoButton, StudioState::canUndo());
    dim(RedoButton, StudioState::canRedo());
    BackdropShown = p.backdrop;
    FrameShown = p.frame;
    StickerCount = static_cast<int>(p.stickers.size());
    // onFrame() compares with these two; if either were left behind, everything would be set again
    // on every frame.
    shownRevision_ = StudioState::revision();
    shownFor_ = screen;
}

void Studio::SetBackdrop(int n) {
    if (n < 0 || n > backdrops) {
        rt::log("Studio: no backdrop ", n, " (0 to ", backdrops, ")");
        return;
    }
    // This must be a copy, because now() hands out the live picture and changed() needs the one
    // from before the assignment. Choosing the backdrop already shown leaves both equal, and then
    // no undo step is recorded.
    StudioPicture before = StudioState::now();
    StudioState::now().backdrop = n;
    StudioState::changed(before);
    rt::log("Studio: backdrop ", n);
}

// Takes the same steps as SetBackdrop(). Both ends of the range are valid: 0 removes the frame,
// and the number in frames is the last one.
void Studio::SetFrame(int n) {
    if (n < 0 || n > frames) {
        rt::log("Studio: no frame ", n, " (0 to ", frames, ")");
        return;
    }
    StudioPicture before = StudioState::now();
    StudioState::now().frame = n;
    StudioState::changed(before);
    rt::log("Studio: frame ", n);
}

void Studio::TogglePanel(int n) {
    if (n < 0 || n >= static_cast<int>(Panels.size())) {
        rt::log("Studio: no panel ", n);
        return;
    }
    // Read before the loop closes everything, since afterwards an open panel looks like a closed
    // one. At most one panel is open in the end, and none if the open one was toggled.
    bool open = Panels[n]->active();
    for (auto& p : Panels)
        if (p.get() && p->active()) p->setActive(false);
    if (!open) Panels[n]->setActive(true);
}

void Studio::ClosePanels() {
    for (auto& p : Panels)
        if (p.get() && p->active()) p->setActive(false);
}

// Closes at most one panel per call, trying the list from its end, and returns whether it did. In
// an inactive studio it answers false and leaves the panels as they are.
bool Studio::closeOpenPanel() {
    if (!object().activeInTree()) return false;
    for (auto it = Panels.rbegin(); it != Panels.rend(); ++it)
        if (it->get() && (*it)->active()) {
            (*it)->setActive(false);
            return true;
        }
    return false;
}

// Refused during a drag, as Redo() is: held_ is an index into the present list and before_ is the
// copy that goes with it, and neither would fit a picture swapped in underneath.
void Studio::Undo() {
    if (held_ >= 0) return;
    if (StudioState::undo()) rt::log("Studio: undo");
}

void Studio::Redo() {
    if (held_ >= 0) return;
    if (StudioState::redo()) rt::log("Studio: redo");
}

// The pool's size is the limit, because a sticker beyond it would have no object to show it. The
// refusal is logged here, so callers just return.
bool Studio::full() const {
    if (StudioState::now().stickers.size() < Stickers.size()) return false;
    rt::log("Studio: the picture holds ", Stickers.size(), " stickers; take one off to add another");
    return true;
}

void Studio::say(const char* what, const PlacedSticker& s) const {
    rt::log("Studio: sticker ", s.kind, " ", what, " at ", std::lround(s.x), ", ", std::lround(s.y), ", scale ",
            std::lround(s.scale * 100), "%, turned ", std::lround(s.angle));
}

void Studio::Place(int kind) {
    if (kind < 1 || kind > stickerKinds) {
        rt::log("Studio: no sticker ", kind, " (1 to ", stickerKinds, ")");
        return;
    }
    if (held_ >= 0 || full()) return;
    StudioPicture before = StudioState::now();
    auto& list = StudioState::now().stickers;
    // Taps one after another spread out over the friends instead of piling up.
    int n = static_cast<int>(list.size());
    // Five columns 200 apart and four rows 150 apart, starting over after 20. With 7 stickers in
    // the picture n is 7, so the next goes to column 2, row 1, at (960, 510).
    PlacedSticker s{kind, 560.f + float(n % 5) * 200.f, 360.f + float((n / 5) % 4) * 150.f};
    list.push_back(s);
    StudioState::changed(before);
    say("placed", s);
}

// Receives every drag event from the tray. The first one that finds nothing held adds a sticker
// centred on the finger and holds it, and the later ones move it. If the kind is unknown or the
// picture is full, nothing becomes held and dropNew() has nothing to finish.
void Studio::dragNew(int kind, rt::Vec2 screen) {
    if (held_ < 0) {
        if (kind < 1 || kind > stickerKinds || full()) return;
        before_ = StudioState::now();
        PlacedSticker s{kind};
        rt::Vec2 c = toCanvas(screen);
        s.x = c.x;
        s.y = c.y;
        StudioState::now().stickers.push_back(s);
        held_ = static_cast<int>(StudioState::now().stickers.size()) - 1;
        // Marks whose gesture this is: dragNew() and dropNew() act on a held sticker only while it
        // is set, release() only while it is not.
        heldIsNew_ = true;
        grabOffset_ = {};
        pinch_.reset();
        // Asks for a redraw without recording an undo step; finishHeld() records the one for the
        // whole drag.
        StudioState::touch();
        return;
    }
    if (heldIsNew_) moveHeld(screen);
}

// After a tap dragNew() was not called, so nothing is held and Place() does all the work.
void Studio::dropNew(int kind, rt::Vec2 screen, bool tap) {
    if (held_ < 0) {
        if (tap) Place(kind);
        return;
    }
    if (heldIsNew_) finishHeld(screen);
}

void Studio::grab(int index, rt::Vec2 screen) {
    auto& list = StudioState::now().stickers;
    if (held_ >= 0 || index < 0 || index >= static_cast<int>(list.size())) return;
    before_ = StudioState::now();
    // The one taken up comes to the top.
    PlacedSticker s = list[index];
    // This shifts the stickers behind it, so from here on held_ names the sticker and the index
    // pressed no longer does: index 1 of 4 becomes 3. The new order is itself a change, so
    // pressing a covered sticker and letting go already makes an undo step.
    list.erase(list.begin() + index);
    list.push_back(s);
    held_ = static_cast<int>(list.size()) - 1;
    heldIsNew_ = false;
    rt::Vec2 c = toCanvas(screen);
    // Keeps the distance from the finger to the centre, so the sticker does not jump to centre
    // itself under the finger.
    grabOffset_ = {s.x - c.x, s.y - c.y};
    pinch_.reset();
    StudioState::touch();
}

// Sets the position from the finger and the fixed offset instead of adding up movements, so no
// error builds up. With nothing held it does nothing, as when grab() has refused.
void Studio::moveHeld(rt::Vec2 screen) {
    auto& list = StudioState::now().stickers;
    if (held_ < 0 || held_ >= static_cast<int>(list.size())) return;
    rt::Vec2 c = toCanvas(screen);
    list[held_].x = c.x + grabOffset_.x;
    list[held_].y = c.y + grabOffset_.y;
    StudioState::touch();
}

// Runs once a frame while a sticker is held. The first frame with a second finger only stores the
// start: both fingers, the scale and the angle. Later frames compute from that start, so clamping
// and rounding do not pile up. Lifting the second finger forgets it, and the next touch starts
// from what was reached.
void Studio::pinch() {
    auto& list = StudioState::now().stickers;
    if (held_ >= 0 && held_ < static_cast<int>(list.size())) {
        std::optional<rt::Vec2> second = rt::input().secondFinger();
        if (!second) {
            pinch_.reset();
            return;
        }
        rt::Vec2 first = rt::input().pointerPosition();
        PlacedSticker& s = list[held_];
        if (!pinch_) {
            pinch_ = Pinch{first, *second, s.scale, s.angle};
            return;
        }
        rt::Vec2 v0{pinch_->second.x - pinch_->first.x, pinch_->second.y - pinch_->first.y};
        rt::Vec2 v{second->x - first.x, second->y - first.y};
        // Fingers this close give no usable direction, and the starting distance is a divisor
        // below.
        if (length(v0) < 1 || length(v) < 1) return;
        // From 100 apart at scale 1 to 150 apart gives scale 1.5. If the line between the fingers
        // goes from 170 to -170 degrees, the difference of -340 is brought back to a turn of 20.
        float scale = std::clamp(pinch_->scale * length(v) / length(v0), kMinScale, kMaxScale);
        float angle = normalAngle(pinch_->angle + degrees(v) - degrees(v0));
        if (scale != s.scale || angle != s.angle) {
            s.scale = scale;
            s.angle = angle;
            StudioState::touch();
        }
    }
}

void Studio::release(rt::Vec2 screen) {
    if (held_ >= 0 && !heldIsNew_) finishHeld(screen);
}

void Studio::finishHeld(rt::Vec2 screen) {
    auto& list = StudioState::now().stickers;
    int index = held_;
    bool wasNew = heldIsNew_;
    // The hold ends before any return, so even an index out of range cannot leave the studio
    // holding something, which would block undo and placing.
    held_ = -1;
    heldIsNew_ = false;
    pinch_.reset();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    PlacedSticker s = list[index];
    // The tray takes back only a new sticker; one already placed may be let go over it and stays.
    if (overBin(screen) || (wasNew && overTray(screen))) {
        list.erase(list.begin() + index);
        // For a new sticker the list is again as before_ has it, so unless something else changed
        // only the revision rises. For a placed one this records a step, and undoing it brings the
        // sticker back at its old position and depth.
        StudioState::changed(before_);
        if (!wasNew) say("taken off", s);
        return;
    }
    StudioState::changed(before_);
    say(wasNew ? "placed" : "moved", s);
}

// Positive steps shrink and negative ones enlarge: -1 at scale 1 gives 1.1. With turn set, 2 steps
// add 30 degrees.
void Studio::wheel(int index, float steps, bool turn) {
    auto& list = StudioState::now().stickers;
    if (held_ >= 0 || index < 0 || index >= static_cast<int>(list.size()) || steps == 0) return;
    StudioPicture before = StudioState::now();
    PlacedSticker& s = list[index];
    if (turn) s.angle = normalAngle(s.angle + kWheelTurn * steps);
    else s.scale = std::clamp(s.scale * std::pow(kWheelStep, -steps), kMinScale, kMaxScale);
    double now = world().time();
    // A step that joins the last one only raises the revision. wheelAt_ moves with each step, so
    // the second is measured from step to step, and a steady scroll of five seconds still joins.
    if (index == wheelIndex_ && now - wheelAt_ < kWheelJoin) StudioState::touch();
    else StudioState::changed(before);
    wheelIndex_ = index;
    wheelAt_ = now;
    say(turn ? "turned" : "scaled", s);
}

bool Studio::overBin(rt::Vec2 screen) const {
    rt::SceneObject* b = Bin.get();
    return b && b->activeInTree() && rt::ui::screenRect(*b).contains(screen);
}

// The sticker tray is the third panel. While it is closed, the area it would cover counts as part
// of the picture.
bool Studio::overTray(rt::Vec2 screen) const {
    if (Panels.size() < 3) return false;
    rt::SceneObject* t = Panels[2].get();
    return t && t->activeInTree() && rt::ui::screenRect(*t).contains(screen);
}

void Studio::reflect(rt::ClassBuilder<Studio>& b) {
    b.field("Backdrop", &Studio::Backdrop)
        .field("Frame", &Studio::Frame)
        .field("Stickers", &Studio::Stickers)
        .field("Panels", &Studio::Panels)
        .field("BackdropChoices", &Studio::BackdropChoices)
        .field("FrameChoices", &Studio::FrameChoices)
        .field("Bin", &Studio::Bin)
        .field("UndoButton", &Studio::UndoButton)
        .field("RedoButton", &Studio::RedoButton)
        .field("backdrops", &Studio::backdrops)
        .field("frames", &Studio::frames)
        .field("stickerKinds", &Studio::stickerKinds)
        .field("stickerSize", &Studio::stickerSize)
        .classField("BackdropShown", &BackdropShown)
        .classField("FrameShown", &FrameShown)
        .classField("StickerCount", &StickerCount)
        .op("SetBackdrop", &Studio::SetBackdrop)
        .op("SetFrame", &Studio::SetFrame)
        .op("TogglePanel", &Studio::TogglePanel)
        .op("ClosePanels", &Studio::ClosePanels)
        .op("Undo", &Studio::Undo)
        .op("Redo", &Studio::Redo)
        .op("Place", &Studio::Place);
}

}  // namespace game
