// Routes the frame's pointer events to controls: hover, press, release, click, drag, and
// the open dropdown list, which sits above everything, closes on a press outside it or the
// back key, scrolls under a drag and runs on after a fast one. Also the screen measures that
// pointer and scripted input share: the canvas scale, the layout's screen, where objects are.
#include "rt/ui_events.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "layout.h"
#include "rt/controls.h"
#include "rt/input.h"
#include "rt/screen.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace rt::ui {

namespace {

// Carries one world's press from Down through Move to Up. The links are weak because a component
// can go away between events; lock() then gives null and that step is skipped.
struct PointerState {
    std::weak_ptr<Component> hovered, pressed;
    Vec2 pressPos;
    bool swallowPress = false;  // the press closed a dropdown list
    std::weak_ptr<Component> popup;  // a press that began on an open list
    int popupOption = -1, scrollAtPress = 0;
    bool popupDragged = false;
    // The drag's last two frames on the list (game time, scroll in options), for its speed
    // when let go.
    double dragAt[2] = {-1, -1};
    // Index 1 is the latest frame and index 0 the one before it; a time of -1 marks a slot not yet
    // filled.
    float dragRows[2] = {0, 0};
};

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::unordered_map<const World*, PointerState>& states() {
    static std::unordered_map<const World*, PointerState> s;
    return s;
}

PointerHandler* asHandler(const std::shared_ptr<Component>& c) {
    return c ? dynamic_cast<PointerHandler*>(c.get()) : nullptr;
}

// Climbs from the object hit to the nearest ancestor with an enabled handler, so a press on a
// label inside a button reaches the button. A null object gives null.
std::shared_ptr<Component> handlerFor(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled() && !c->destroyed() && dynamic_cast<PointerHandler*>(c.get())) return c;
    return nullptr;
}

bool interactable(const Component& c) {
    if (auto* s = dynamic_cast<const Control*>(&c)) return s->interactable();
    return true;
}

struct HitWalk {
    Vec2 point;
    float scale;
    SceneObject* hit = nullptr;
    void visit(SceneObject& obj, Rect parentRect, const Affine& parentT) {
        if (!obj.active() || obj.destroyed()) return;
        Rect r = layout::childRect(obj.rect(), parentRect, scale);
        Affine T = parentT * layout::localTransform(obj.rect(), r, scale);
        Vec2 local = T.identity() ? point : T.inverse().apply(point);
        for (auto& c : obj.components()) {
            auto* g = dynamic_cast<Visual*>(c.get());
            if (!g || !g->enabled() || !g->takesPointer) continue;
            // Inside the picture its shape decides; in the margin a hit area adds, the area does.
            const bool onPicture = r.contains(local) && g->hitTest(local);
            if (onPicture || (!r.contains(local) && g->hitArea(r, scale).contains(local))) {
                hit = &obj;
                break;
            }
        }
        auto children = obj.children();
        for (auto& ch : children) visit(*ch, r, T);
    }
};

Dropdown* openDropdown(World& world) {
    Dropdown* found = nullptr;
    world.forEachComponent([&](Component& c) {
        if (c.typeName() != Dropdown::kTypeName || c.destroyed()) return;
        auto* d = static_cast<Dropdown*>(&c);
        // An expanded list in a disabled part of the tree must not capture input. If several are
        // open, the last one visited wins.
        if (d->expanded() && d->enabledInTree()) found = d;
    });
    return found;
}

void closeAllDropdowns(World& world) {
    // The lists are collected first so that hide() runs after the walk over the components has
    // ended.
    std::vector<Dropdown*> open;
    world.forEachComponent([&](Component& c) {
        if (c.typeName() == Dropdown::kTypeName && static_cast<Dropdown*>(&c)->expanded())
            open.push_back(static_cast<Dropdown*>(&c));
    });
    for (auto* d : open) d->hide();
}

void updateHover(World& world, PointerState& st, Vec2 p) {
    auto now = handlerFor(topmostTargetAt(world, p));
    auto before = st.hovered.lock();
    if (now == before) return;
    // Stored before the callbacks run. Handlers are compared rather than objects, so moving
    // between two children of one button sends neither event.
    st.hovered = now;
    if (auto* h = asHandler(before)) World::guarded([&] { h->pointerLeft(); });
    if (auto* h = asHandler(now)) World::guarded([&] { h->pointerEntered(); });
}

void handle(World& world, Input& input, PointerState& st, const PointerEvent& e) {
    Vec2 p = e.screen;
    input.setPointerPosition(p);
    PointerInfo data{p, st.pressPos};
    switch (e.type) {
        case PointerEvent::Scroll: {
            if (Dropdown* d = openDropdown(world); d && d->popupRect().contains(p)) {
                int rows = int(std::lround(e.scrollY));
                if (rows == 0) rows = e.scrollY > 0 ? 1 : e.scrollY < 0 ? -1 : 0;
                World::guarded([&] { d->scrollPopup(rows); });
                return;
            }
            if (openDropdown(world)) return;
            if (auto c = handlerFor(topmostTargetAt(world, p)))
                if (auto* h = asHandler(c)) World::guarded([&] { h->pointerScrolled(data, e.scrollY, e.turn); });
            return;
        }
        case PointerEvent::Move: {
            if (auto d = std::static_pointer_cast<Dropdown>(st.popup.lock())) {
                float dy = p.y - st.pressPos.y;
                float row = d->popupRowHeight();
                if (std::fabs(dy) > row * 0.3f) st.popupDragged = true;
                if (st.popupDragged) {
                    float rows = float(st.scrollAtPress) - dy / row;
                    int target = int(std::lround(rows));
                    World::guarded([&] { d->scrollPopup(target - d->popupScroll()); });
                    double now = world.time();
                    if (st.dragAt[1] != now) {
                        st.dragAt[0] = st.dragAt[1];
                        st.dragRows[0] = st.dragRows[1];
                        st.dragAt[1] = now;
                    }
                    st.dragRows[1] = rows;
                }
                return;
            }
            updateHover(world, st, p);
            if (input.pointerDown())
                if (auto c = st.pressed.lock(); c && !c->destroyed())
                    if (auto* h = asHandler(c)) World::guarded([&] { h->pointerDragged(data); });
            return;
        }
        case PointerEvent::Down: {
            input.setPointerDown(true);
            st.pressPos = p;
            data.pressedAt = p;
            st.pressed.reset();
            st.popup.reset();
            st.swallowPress = false;
            if (Dropdown* d = openDropdown(world)) {
                if (d->popupRect().contains(p)) {
                    st.popup = d->shared_from_this();
                    st.popupOption = d->popupOptionAt(p);
                    st.scrollAtPress = d->popupScroll();
                    st.popupDragged = false;
                    st.dragAt[0] = st.dragAt[1] = -1;
                    World::guarded([&] { d->flingPopup(0); });
                } else {
                    // A press beside the open list only closes it.
                    World::guarded([&] { closeAllDropdowns(world); });
                    st.swallowPress = true;
                }
                return;
            }
            updateHover(world, st, p);
            auto c = handlerFor(topmostTargetAt(world, p));
            st.pressed = c;
            if (auto* h = asHandler(c)) World::guarded([&] { h->pointerPressed(data); });
            return;
        }
        case PointerEvent::Up: {
            input.setPointerDown(false);
            if (st.swallowPress) {
                st.swallowPress = false;
                return;
            }
            if (auto d = std::static_pointer_cast<Dropdown>(st.popup.lock())) {
                st.popup.reset();
                if (!st.popupDragged) {
                    // The option pressed, when the tap stayed on it or moved no more than a
                    // finger's wobble.
                    int opt = st.popupOption;
                    if (opt >= 0 && (d->popupOptionAt(p) == opt || distance(p, st.pressPos) <= tapSlop()))
                        World::guarded([&] {
                            d->hide();
                            d->setValue(opt);
                        });
                } else if (st.dragAt[0] >= 0 && world.time() - st.dragAt[1] < 0.1) {
                    // Let go while still moving (not held still for a moment): the list runs on.
                    float speed = float((st.dragRows[1] - st.dragRows[0]) / (st.dragAt[1] - st.dragAt[0]));
                    World::guarded([&] { d->flingPopup(speed); });
                }
                return;
            }
            input.noteStroke(st.pressPos, p);  // not for a list's own drags above
            auto c = st.pressed.lock();
            st.pressed.reset();
            if (!c) return;
            if (auto* h = asHandler(c)) World::guarded([&] { h->pointerReleased(data); });
            // A click: released over the same handler that took the press, or a tap that
            // wobbled a few pixels off it.
            auto over = handlerFor(topmostTargetAt(world, p));
            bool onIt = over == c || distance(p, st.pressPos) <= tapSlop();
            if (onIt && !c->destroyed() && c->enabledInTree() && interactable(*c))
                if (auto* h = asHandler(c)) World::guarded([&] { h->pointerClicked(data); });
            return;
        }
    }
}

}  // namespace

// Back is handled before the queue, so a press in the same frame no longer meets the list. Each
// event is copied and popped before handling, and events added meanwhile are handled in this call.
void processPointerEvents(World& world, Input& input) {
    auto& st = states()[&world];
    // The back key closes an open list and goes no further.
    if (input.backPressed())
        if (openDropdown(world)) {
            input.takeBack();
            World::guarded([&] { closeAllDropdowns(world); });
        }
    auto& q = input.pointerQueue();
    while (!q.empty()) {
        PointerEvent e = q.front();
        q.pop_front();
        handle(world, input, st, e);
    }
}

// One percent of the screen height but at least 6 pixels: 10.8 at a height of 1080, 6 at 480.
float tapSlop() { return std::max(6.0f, float(layoutScreenSize().h) * 0.01f); }

SceneObject* topmostTargetAt(World& world, Vec2 p) {
    if (Dropdown* d = openDropdown(world); d && d->popupRect().contains(p)) return &d->object();
    Size screen = layoutScreenSize();
    HitWalk walk{p, layout::pixelScale(screen)};
    Rect whole{0, 0, float(screen.w), float(screen.h)};
    auto survivors = world.survivors();
    auto roots = world.sceneRoots();
    // One walk serves both groups, so a hit among the scene roots replaces one among the
    // survivors.
    for (auto& o : survivors) walk.visit(*o, whole, {});
    for (auto& o : roots) walk.visit(*o, whole, {});
    return walk.hit;
}

float canvasScale(Size screen) { return layout::pixelScale(screen); }

Size layoutScreenSize() {
    if (Screen* s = uiServices().screen) return s->size();
    return kCanvasSize;
}

Rect screenRect(const SceneObject& obj) { return layout::rectOf(obj, layoutScreenSize()); }

Vec2 screenCenter(const SceneObject& obj) {
    Size screen = layoutScreenSize();
    Rect r = layout::rectOf(obj, screen);
    return layout::transformOf(obj, screen).apply({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace rt::ui
