// Buttons, sliders, toggles and dropdowns.
#include "rt/controls.h"

#include <algorithm>
#include <cmath>

#include "layout.h"
#include "rt/canvas.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/services.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/world.h"
#include "text_layout.h"

namespace rt {

// --- Control -------------------------------------------------------------------------

void Control::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // Dropping the press also ends a slider drag, since pointerDragged needs it, and the later
    // release then announces nothing.
    if (!on) pressed = false;
    refreshTint();
    markDirty();  // a control's own decoration may show it
}

// The order is the priority: a control both pressed and hovered shows pressTint, and a disabled
// one ignores both flags.
Color Control::currentTint() const {
    if (!interactable_) return disabledTint;
    if (pressed) return pressTint;
    if (hovered) return hoverTint;
    return idleTint;
}

Visual* Control::target() const {
    if (Visual* g = tinted.get()) return g;
    return object().get<Visual>();
}

void Control::refreshTint() {
    Visual* g = target();
    if (!g) return;
    Color t = currentTint();
    if (g->tint() == t) return;
    g->setTint(t);
}

void Control::pointerEntered() {
    hovered = true;
    refreshTint();
}
void Control::pointerLeft() {
    hovered = false;
    refreshTint();
}
void Control::pointerPressed(const PointerInfo&) {
    if (!interactable_) return;
    pressed = true;
    refreshTint();
}
void Control::pointerReleased(const PointerInfo&) {
    pressed = false;
    refreshTint();
}
void Control::onEnabled() { refreshTint(); }
void Control::onDisabled() {
    // Both flags are cleared here so that onEnabled doesn't bring the control back with a stale
    // hover or press tint.
    hovered = pressed = false;
    refreshTint();
}

// Shared by the setters. The value is stored and shown before listeners run, so a listener that
// reads the control sees the new state. An equal value returns early and fires no event. A null
// event is the quiet path; type_identity_t keeps that argument out of deduction, which is what
// lets callers pass nullptr.
template <class T, class Show>
void Control::changeValue(T& stored, T v, std::type_identity_t<Event<T>>* changed, Show show) {
    if (v == stored) return;
    stored = v;
    show();
    markDirty();
    if (changed) changed->invoke(v);
}

// --- Button -----------------------------------------------------------------------------

void Button::pointerClicked(const PointerInfo&) {
    if (!interactable() || !enabledInTree()) return;
    clicked.invoke();
}

// --- Slider -----------------------------------------------------------------------------

static float sliderClamp(const Slider& s, float v) {
    // The bounds are sorted because std::clamp needs lo <= hi, and a slider may run backwards with
    // minimum above maximum.
    float lo = std::min(s.minimum, s.maximum), hi = std::max(s.minimum, s.maximum);
    if (s.integersOnly) v = std::round(v);
    v = std::clamp(v, lo, hi);
    // Clamping can land on a fractional bound, so the result is rounded again and held to whole
    // numbers inside the range. With 0.5 to 3.5 and v = 9, the clamp gives 3.5, rounding gives 4,
    // and floor(hi) brings it to 3.
    if (s.integersOnly) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValue(float v) {
    changeValue(value_, sliderClamp(*this, v), &valueChanged, [this] { placeParts(); });
}

void Slider::setValueQuietly(float v) {
    changeValue(value_, sliderClamp(*this, v), nullptr, [this] { placeParts(); });
}

float Slider::fraction() const {
    // Equal bounds would divide by zero. A reversed range needs no special case: from 10 to 0, the
    // value 2 gives -8 / -10 = 0.8.
    if (maximum == minimum) return 0;
    return std::clamp((value_ - minimum) / (maximum - minimum), 0.0f, 1.0f);
}

float Slider::valueAtPoint(Vec2 p) const {
    Size screen = ui::layoutScreenSize();
    const SceneObject* area = &object();
    // The track is the handle's parent when there is one, otherwise the slider's own object. The
    // point is taken back through that area's transform, so a rotated or scaled slider still reads
    // along its own x axis. With r.x = 100, r.w = 200 and local.x = 150, t is 0.25, which on a 0
    // to 8 range gives 2. An area of no width gives minimum.
    if (Visual* h = handle.get())
        if (h->object().parent()) area = h->object().parent();
    Rect r = layout::rectOf(*area, screen);
    Vec2 local = layout::transformOf(*area, screen).inverse().apply(p);
    float t = r.w > 0 ? std::clamp((local.x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    return minimum + t * (maximum - minimum);
}

// The fill spans the anchors from 0 to the fraction, while the handle has both x anchors on it.
// The y anchors are left alone.
void Slider::placeParts() {
    float t = fraction();
    // Written only when they move: placed every frame, parts held still draw nothing again.
    if (Visual* f = fill.get()) {
        const Placement& r = f->object().rect();
        if (r.anchorLo.x != 0 || r.anchorHi.x != t) {
            Placement& w = f->object().editRect();
            w.anchorLo.x = 0;
            w.anchorHi.x = t;
        }
    }
    if (Visual* h = handle.get()) {
        const Placement& r = h->object().rect();
        if (r.anchorLo.x != t || r.anchorHi.x != t) {
            Placement& w = h->object().editRect();
            w.anchorLo.x = w.anchorHi.x = t;
        }
    }
}

void Slider::pointerPressed(const PointerInfo& e) {
    // The base call comes first because it sets pressed, which later drags depend on. The press
    // itself already moves the value to the pointer.
    Control::pointerPressed(e);
    if (!interactable()) return;
    setValue(valueAtPoint(e.position));
}

void Slider::pointerDragged(const PointerInfo& e) {
    if (!interactable() || !pressed) return;
    setValue(valueAtPoint(e.position));
}

void Slider::pointerReleased(const PointerInfo& e) {
    // Read before the base call, which clears it. The event fires even if the value never changed,
    // but not when the press was refused or dropped in between.
    bool held = pressed;
    Control::pointerReleased(e);
    if (held) released.invoke(value_);
}

// Run every frame so that direct writes to minimum or maximum, which pass through no setter, still
// move the parts.
void Slider::onFrame() { placeParts(); }

// --- Toggle and RadioGroup -------------------------------------------------------------

void RadioGroup::turnedOn(Toggle& t) {
    // Matches are collected first and switched off afterwards, because setChecked runs listeners,
    // and those could change the world's components in the middle of the iteration.
    std::vector<Toggle*> others;
    world().forEachComponent([&](Component& c) {
        // The type name check is what makes the static_cast below valid.
        if (c.typeName() != Toggle::kTypeName || &c == &t || c.destroyed()) return;
        auto* o = static_cast<Toggle*>(&c);
        if (o->group.get() == this && o->checked()) others.push_back(o);
    });
    for (Toggle* o : others) o->setChecked(false);
}

static bool groupHasOtherOn(const Toggle& t) {
    RadioGroup* g = t.group.get();
    bool any = false;
    t.world().forEachComponent([&](Component& c) {
        if (any || c.typeName() != Toggle::kTypeName || &c == &t || c.destroyed()) return;
        auto* o = static_cast<Toggle*>(&c);
        // Only toggles active in the tree count here, so a hidden one that is on can't stand in
        // for the last visible one. turnedOn makes no such distinction and switches hidden ones
        // off too.
        if (o->group.get() == g && o->checked() && o->object().activeInTree()) any = true;
    });
    return any;
}

void Toggle::showMark() {
    if (Visual* c = mark.get())
        if (c->enabled() != checked_) c->setEnabled(checked_);
}

void Toggle::setChecked(bool on) {
    // Take A on and B being turned on. changeValue stores B as checked before calling turnedOn, so
    // when A is asked to turn off, groupHasOtherOn already finds an active B and lets it. A's
    // listeners hear false, then B's hear true.
    RadioGroup* g = group.get();
    // In a group that may not be empty, the last toggle that is on stays on.
    if (!on && checked_ && g && !g->allowNone && g->enabledInTree() && !groupHasOtherOn(*this)) return;
    // The group's others turn off (and tell their listeners) before this one tells its own.
    changeValue(checked_, on, &valueChanged, [this, on, g] {
        showMark();
        if (on && g) g->turnedOn(*this);
    });
}

void Toggle::setCheckedQuietly(bool on) {
    // The group isn't consulted: no other toggle is turned off, and the last one on may be turned
    // off. The caller keeps the group consistent.
    changeValue(checked_, on, nullptr, [this] { showMark(); });
}

void Toggle::pointerClicked(const PointerInfo&) {
    if (!interactable() || !enabledInTree()) return;
    setChecked(!checked_);
}

void Toggle::onCreate() { showMark(); }

// --- Dropdown ---------------------------------------------------------------------------

static int dropdownClamp(const Dropdown& d, int v) {
    int n = d.optionCount();
    // An empty list gives 0, since clamping to n - 1 would put the upper bound below the lower. A
    // value of 0 therefore doesn't prove that an option exists.
    return n == 0 ? 0 : std::clamp(v, 0, n - 1);
}

void Dropdown::setValue(int v) {
    changeValue(value_, dropdownClamp(*this, v), &valueChanged, [this] { updateCaption(); });
}

void Dropdown::setValueQuietly(int v) {
    changeValue(value_, dropdownClamp(*this, v), nullptr, [this] { updateCaption(); });
}

void Dropdown::appendOptions(const std::vector<std::string>& more) {
    options_.insert(options_.end(), more.begin(), more.end());
    updateCaption();
}

void Dropdown::removeOption(int index) {
    if (index < 0 || index >= optionCount())
        throw IndexError("Dropdown option " + std::to_string(index) + " of " + std::to_string(optionCount()) +
                         " on \"" + object().path() + "\"");
    options_.erase(options_.begin() + index);
    updateCaption();
}

void Dropdown::removeAllOptions() {
    options_.clear();
    // Written directly, so clearing the list doesn't invoke valueChanged.
    value_ = 0;
    popupScroll_ = 0;
    updateCaption();
}

void Dropdown::updateCaption() {
    markDirty();
    Text* c = caption.get();
    if (!c) return;
    int n = optionCount();
    // The index is clamped here as well because removeOption shortens the list without touching
    // value_.
    c->setText(n == 0 ? std::string() : options_[std::clamp(value_, 0, n - 1)]);
}

void Dropdown::show() {
    if (expanded_ || optionCount() == 0) return;
    // openCentredOn only counts while value_ is 0, and it only places the list; it chooses
    // nothing.
    expanded_ = true;
    // Open with the chosen option in view, near the middle of the list.
    int centre = value_ == 0 && openCentredOn >= 0 ? dropdownClamp(*this, openCentredOn) : value_;
    popupScroll_ = centre - popupVisibleCount() / 2;
    // A scroll by zero applies the limits. With 10 options, 5 rows and option 9 chosen, the line
    // above gives 7, which is cut to 5.
    scrollPopup(0);
    fling_ = 0;
    typedPrefix_.clear();
    marked_ = -1;
    markDirty();
}

void Dropdown::hide() {
    if (!expanded_) return;
    expanded_ = false;
    fling_ = 0;
    marked_ = -1;
    markDirty();
}

void Dropdown::flingPopup(float optionsPerSecond) {
    fling_ = expanded_ ? optionsPerSecond : 0;
    // The position is kept as a float because a frame may move less than a whole row; popupScroll_
    // alone would lose the fraction.
    flingRows_ = static_cast<float>(popupScroll_);
}

void Dropdown::typeIntoPopup(const std::string& typed) {
    // Given options "1", "12" and "3", typing 1 marks "1", then 2 extends the prefix and marks
    // "12". Typing 3 next finds nothing for "123", so the prefix restarts and "3" is marked. The
    // first option in list order that starts with the prefix wins.
    if (!expanded_) return;
    double now = world().time();
    // A second's pause means the player starts a new number.
    if (typedAt_ < 0 || now - typedAt_ > 1.0) typedPrefix_.clear();
    typedAt_ = now;
    auto find = [this](const std::string& prefix) {
        for (int i = 0; i < optionCount(); ++i)
            if (options_[static_cast<size_t>(i)].rfind(prefix, 0) == 0) return i;
        return -1;
    };
    for (char c : typed) {
        // Other characters are skipped without breaking the number typed so far.
        if (c < '0' || c > '9') continue;
        int at = find(typedPrefix_ + c);
        if (at < 0) {
            // Nothing goes on that way: the digit starts a number of its own.
            typedPrefix_.clear();
            at = find(std::string(1, c));
            // The mark stays where it was, with an empty prefix.
            if (at < 0) continue;
        }
        typedPrefix_ += c;
        marked_ = at;
        // A running fling would carry the marked option out of view again.
        fling_ = 0;
        popupScroll_ = at - popupVisibleCount() / 2;
        scrollPopup(0);
        markDirty();
    }
}

void Dropdown::onFrame() {
    if (!expanded_) return;
    if (Input* in = uiServices().input) {
        // Typing is handled before Enter, so a digit and Enter arriving in the same frame choose
        // the newly marked option.
        if (!in->typed().empty()) typeIntoPopup(in->typed());
        if (marked_ >= 0 && in->keyPressed(Key::Enter)) {
            // Copied because hide() resets marked_ to -1. Hiding before setValue also means that a
            // listener which opens the list again isn't undone.
            int chosen = marked_;
            hide();
            setValue(chosen);
            return;
        }
    }
    if (fling_ == 0) return;
    float dt = world().frameDelta();
    flingRows_ += fling_ * dt;
    // Friction: the speed halves about every 0.2 s, and a crawl stops.
    fling_ *= std::exp(-3.5f * dt);
    int before = popupScroll_;
    // Moves by the difference between the rounded float position and the current row.
    scrollPopup(static_cast<int>(std::lround(flingRows_)) - popupScroll_);
    // Standing still isn't enough to be at an end: 3.4 rounds to row 3 and simply hasn't reached
    // the next one. Only when the rounded target differs and the list still didn't move has the
    // limit stopped it.
    bool atEnd = popupScroll_ == before && std::lround(flingRows_) != popupScroll_;
    if (std::fabs(fling_) < 2.0f || atEnd) fling_ = 0;
}

void Dropdown::pointerClicked(const PointerInfo&) {
    if (!interactable() || !enabledInTree()) return;
    if (expanded_) hide();
    else show();
}

void Dropdown::onStart() { updateCaption(); }

float Dropdown::popupRowHeight() const {
    Rect r = ui::screenRect(object());
    // The minimum of 1 keeps divisions by the row height finite for a caption of no height.
    return std::max(1.0f, r.h * 0.9f);
}

static float popupPadding(const Dropdown& d) { return std::max(2.0f, d.popupRowHeight() * 0.12f); }

namespace {
struct PopupPlace {
    Rect rect;
    int rows;
};

// Below the caption, or above it when that has more room; a list too long for either side
// shows fewer rows rather than running off the screen.
PopupPlace popupPlace(const Dropdown& d) {
    Size screen = ui::layoutScreenSize();
    Rect r = layout::rectOf(d.object(), screen);
    float pad = popupPadding(d), rowH = d.popupRowHeight();
    int rows = std::max(0, std::min(d.maxVisibleOptions, d.optionCount()));
    float h = rows * rowH + 2 * pad;
    float below = screen.h - (r.y + r.h), above = r.y;
    // Below is preferred when the list fits there, and on a tie. On a 600 high screen with a
    // caption at y 280 and height 40, both sides have 280. Ten rows of 36 with padding 4.32 need
    // 368.64, so the list opens downwards and is cut to floor(271.36 / 36) = 7 rows. At least one
    // row is kept even when there isn't room for it.
    bool down = h <= below || below >= above;
    float room = down ? below : above;
    if (h > room && rows > 1) {
        rows = std::clamp(static_cast<int>(std::floor((room - 2 * pad) / rowH)), 1, rows);
        h = rows * rowH + 2 * pad;
    }
    return {{r.x, down ? r.y + r.h : r.y - h, r.w, h}, rows};
}
}  // namespace

int Dropdown::popupVisibleCount() const { return popupPlace(*this).rows; }

Rect Dropdown::popupRect() const { return popupPlace(*this).rect; }

int Dropdown::popupOptionAt(Vec2 p) const {
    Rect pr = popupRect();
    if (!pr.contains(p)) return -1;
    float pad = popupPadding(*this);
    // floor matters in the top padding: a point 2 above the first row gives a small negative
    // number, which floor turns into -1 but a plain cast would turn into row 0.
    int row = int(std::floor((p.y - pr.y - pad) / popupRowHeight()));
    if (row < 0 || row >= popupVisibleCount()) return -1;
    int index = popupScroll_ + row;
    return index < optionCount() ? index : -1;
}

Rect Dropdown::optionScreenRect(int index) {
    if (index < 0 || index >= optionCount())
        throw IndexError("Dropdown option " + std::to_string(index) + " of " + std::to_string(optionCount()) +
                         " on \"" + object().path() + "\"");
    int visible = popupVisibleCount();
    // Scrolls just far enough to show the option, so asking for the rectangle can move the list.
    // With rows 2 to 6 showing, index 9 scrolls by 9 - 6 = 3 to show 5 to 9.
    if (index < popupScroll_) scrollPopup(index - popupScroll_);
    else if (index >= popupScroll_ + visible) scrollPopup(index - (popupScroll_ + visible - 1));
    Rect pr = popupRect();
    float pad = popupPadding(*this), rowH = popupRowHeight();
    return {pr.x + pad, pr.y + pad + (index - popupScroll_) * rowH, pr.w - 2 * pad, rowH};
}

void Dropdown::scrollPopup(int rows) {
    int maxScroll = std::max(0, optionCount() - popupVisibleCount());
    int s = std::clamp(popupScroll_ + rows, 0, maxScroll);
    // Compares with the current popupScroll_, so callers that assign it themselves before calling
    // with 0 must mark the control dirty too, as show and typeIntoPopup do.
    if (s != popupScroll_) markDirty();
    popupScroll_ = s;
}

void Dropdown::drawDecoration(Canvas& canvas) {
    Rect r = canvas.rect;
    float size = std::min(r.h * 0.36f, r.w * 0.2f);
    Color c{0.25f, 0.25f, 0.3f, 1};
    // The arrow takes its alpha from the tinted visual and, below, its colour from the caption, so
    // it fades along with a translucent tint.
    if (Visual* g = target()) c.a *= g->tint().a;
    if (Text* t = caption.get()) c = {t->color().r, t->color().g, t->color().b, c.a};
    float x = r.x + r.w - size - r.h * 0.3f;
    // The arrow flips up while the list is open.
    Rect a{x, r.y + (r.h - size * 0.6f) / 2, size, size * 0.6f};
    if (expanded_) {
        // Mirrors y about the arrow's middle: with the middle at 50, y = 47 becomes 53. As the
        // right-hand factor, the flip applies before the object's own transform, so it also holds
        // on a rotated control.
        Affine flip = Affine::translate(0, 2 * (a.y + a.h / 2)) * Affine::scale(1, -1);
        Affine keep = canvas.transform;
        canvas.transform = keep * flip;
        canvas.fillShape(ShapeKind::ArrowDown, a, c);
        canvas.transform = keep;
    } else {
        canvas.fillShape(ShapeKind::ArrowDown, a, c);
    }
}

void Dropdown::drawOverlay(Canvas& canvas) {
    if (!expanded_ || !object().activeInTree()) return;
    Rect pr = popupRect();
    float rowH = popupRowHeight(), pad = popupPadding(*this);
    float radius = rowH * 0.18f;
    Color textColor{0.15f, 0.15f, 0.2f, 1};
    if (Text* t = caption.get()) textColor = t->color();
    // Shadow, then the list's card.
    canvas.fillRoundedRect({pr.x + 4, pr.y + 6, pr.w, pr.h}, radius, {0, 0, 0, 0.25f});
    canvas.fillRoundedRect(pr, radius, listCard);
    // Rows are clipped to the area inside the vertical padding. Each push needs the popClip after
    // the loop.
    canvas.pushClip({pr.x, pr.y + pad, pr.w, pr.h - 2 * pad});
    FontStyle st;
    if (Text* t = caption.get()) {
        st.font = t->font();
        st.bold = t->bold();
    }
    st.pixelSize = std::max(1, int(std::lround(rowH * 0.5f)));
    bool scrolls = optionCount() > popupVisibleCount();
    float barW = scrolls ? std::max(4.0f, rowH * 0.12f) : 0;
    for (int row = 0; row < popupVisibleCount(); ++row) {
        int i = popupScroll_ + row;
        if (i >= optionCount()) break;
        // Rows give up the bar's width and one more padding when the list scrolls, so highlights
        // don't run under the bar.
        Rect rowR{pr.x + pad, pr.y + pad + row * rowH, pr.w - 2 * pad - barW - (scrolls ? pad : 0), rowH};
        // The chosen option keeps its own highlight even when it is also the marked one.
        if (i == value_) canvas.fillRoundedRect(rowR, radius * 0.7f, listChosen);
        else if (i == marked_) canvas.fillRoundedRect(rowR, radius * 0.7f, listMarked);
        float checkW = rowH * 0.4f;
        if (i == value_ && listTick)
            canvas.fillShape(ShapeKind::Check, {rowR.x + rowH * 0.25f, rowR.y + (rowH - checkW) / 2, checkW, checkW},
                             {0.2f, 0.45f, 0.9f, 1});
        float ty = rowR.y + (rowH - textlayout::lineSkip(st)) / 2;
        // Without the tick the words start where the caption's do.
        canvas.drawText(st, options_[i], {rowR.x + (listTick ? rowH * 0.85f : rowH * 0.3f), ty}, textColor);
    }
    canvas.popClip();
    if (scrolls) {
        float trackH = pr.h - 2 * pad;
        // The thumb covers the visible share of the track, but at least half a row. With 20
        // options, 5 visible and a track of 180 it is 45 high, and at the last scroll position,
        // 15, it starts 135 down and ends exactly at the track's end.
        float thumbH = std::max(rowH * 0.5f, trackH * popupVisibleCount() / float(optionCount()));
        int maxScroll = optionCount() - popupVisibleCount();
        float thumbY = pr.y + pad + (trackH - thumbH) * (maxScroll ? float(popupScroll_) / maxScroll : 0);
        float bx = pr.x + pr.w - pad - barW;
        canvas.fillRoundedRect({bx, pr.y + pad, barW, trackH}, barW / 2, {0.9f, 0.9f, 0.92f, 1});
        canvas.fillRoundedRect({bx, thumbY, barW, thumbH}, barW / 2, listBar);
    }
}

}  // namespace rt
