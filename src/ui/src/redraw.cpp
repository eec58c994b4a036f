/*
 * Records a frame's drawing as a list of calls and works out which parts of the screen differ from
 * the frame before. DrawRecorder stores each call with its canvas state, a pixel box and a print,
 * a hash of what it draws. changedRegions pairs the calls of two lists by print, turns the boxes
 * of the unpaired ones into a few separate regions, or asks for a full repaint when they cover too
 * much. replay then issues a recorded call on a real canvas.
 */
#include "rt/redraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "rt/fonts.h"
#include "rt/hash.h"

namespace rt {

PixelBox PixelBox::joined(const PixelBox& o) const {
    // An empty box is skipped, as its corners would otherwise stretch the result.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::cut(const PixelBox& o) const {
    PixelBox b{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Boxes that do not meet would give negative sides; the result is collapsed to zero size
    // instead.
    if (b.empty()) return {b.x0, b.y0, b.x0, b.y0};
    return b;
}

namespace {

uint64_t fingerprint(const DrawCall& c) {
    HashMix p;
    // The small fields share one word, each at its own bit position, with the pixel size in the
    // upper half.
    p.mix(uint64_t(c.kind) | uint64_t(c.shape) << 8 | uint64_t(c.clipped) << 16 | uint64_t(c.style.bold) << 17 |
          uint64_t(c.style.italic) << 18 | uint64_t(uint32_t(c.style.pixelSize)) << 32);
    // Sprites are told apart by address, not by their pixels.
    p.mix(uint64_t(reinterpret_cast<uintptr_t>(c.sprite.get())));
    p.mix(c.r);
    p.mix(c.c);
    p.mix(c.amount);
    if (c.kind == DrawCall::Kind::Text) {
        p.mix(c.style.font);
        p.mix(c.text);
        p.mix(c.at.x), p.mix(c.at.y);
    }
    const Affine& t = c.transform;
    p.mix(t.a), p.mix(t.b), p.mix(t.c), p.mix(t.d), p.mix(t.tx), p.mix(t.ty);
    p.mix(c.alpha);
    if (c.clipped)
        p.mix(uint64_t(uint32_t(c.clip.x0)) << 32 | uint32_t(c.clip.y0)),
            p.mix(uint64_t(uint32_t(c.clip.x1)) << 32 | uint32_t(c.clip.y1));
    return p.h;
}

}  // namespace

// Copies the canvas state as it stands now, since later drawing may change it. Each draw method
// then fills in its own fields and must end with finish, which sets the box and the print.
DrawCall& DrawRecorder::begin(DrawCall::Kind kind, Rect r, Color c) {
    DrawCall& call = out_.emplace_back();
    call.kind = kind;
    call.r = r;
    call.c = c;
    call.layoutRect = rect;
    call.transform = transform;
    call.alpha = alpha;
    call.scale = scale;
    if (!clips_.empty()) {
        call.clipped = true;
        call.clip = clips_.back();
    }
    return call;
}

// The box of `touched` (layout pixels) through the transform, two pixels wider on each side
// for filtering and rounding, inside the screen and the clip.
void DrawRecorder::finish(DrawCall& call, Rect touched) {
    // All four corners are transformed, because after a turn any of them may be the outermost.
    float xs[4], ys[4];
    const float u[4] = {touched.x, touched.x + touched.w, touched.x, touched.x + touched.w};
    const float v[4] = {touched.y, touched.y, touched.y + touched.h, touched.y + touched.h};
    for (int k = 0; k < 4; ++k) {
        Vec2 p = call.transform.apply({u[k], v[k]});
        xs[k] = p.x, ys[k] = p.y;
    }
    PixelBox screen{0, 0, screen_.w, screen_.h};
    float lx = *std::min_element(xs, xs + 4), hx = *std::max_element(xs, xs + 4);
    float ly = *std::min_element(ys, ys + 4), hy = *std::max_element(ys, ys + 4);
    // The whole screen is the starting value because converting NaN or a huge float to int is
    // undefined. Otherwise, corners spanning 10.4 to 20.2 across give a box from 8 to 23.
    PixelBox b = screen;
    // Anything not finite or far off the screen is taken as the whole screen.
    if (std::isfinite(lx) && std::isfinite(hx) && std::isfinite(ly) && std::isfinite(hy) && lx > -1e6f && hx < 1e6f &&
        ly > -1e6f && hy < 1e6f)
        b = {int(std::floor(lx)) - 2, int(std::floor(ly)) - 2, int(std::ceil(hx)) + 2, int(std::ceil(hy)) + 2};
    b = b.cut(screen);
    if (call.clipped) b = b.cut(call.clip);
    call.box = b;
    // The print comes last, as it covers fields such as sprite, amount and text that are set after
    // begin.
    call.print = fingerprint(call);
}

void DrawRecorder::drawSprite(const SpritePtr& sprite, Rect r, Color tint) {
    if (!sprite) return;
    DrawCall& c = begin(DrawCall::Kind::Sprite, r, tint);
    c.sprite = sprite;
    finish(c, r);
}

void DrawRecorder::fillRect(Rect r, Color col) {
    DrawCall& c = begin(DrawCall::Kind::Fill, r, col);
    // Turned, a fill is a stretched texel: SDL's scaled copy.
    c.wholeOnly = !transform.axisAligned();
    finish(c, r);
}

void DrawRecorder::fillRoundedRect(Rect r, float radius, Color col) {
    DrawCall& c = begin(DrawCall::Kind::RoundedFill, r, col);
    c.amount = radius;
    // changedRegions widens any region that cuts into such a call until it holds the call's whole
    // box.
    c.wholeOnly = true;
    finish(c, r);
}

void DrawRecorder::fillShape(ShapeKind kind, Rect r, Color col) {
    DrawCall& c = begin(DrawCall::Kind::Shape, r, col);
    c.shape = kind;
    c.wholeOnly = true;
    finish(c, r);
}

void DrawRecorder::drawOutline(const SpritePtr& sprite, Rect r, Color col, float thickness) {
    if (!sprite) return;
    DrawCall& c = begin(DrawCall::Kind::Outline, r, col);
    c.sprite = sprite;
    c.amount = thickness;
    c.wholeOnly = true;
    // The glow reaches about 1.6 thicknesses out, plus two sprite pixels.
    int pw = std::max(1, sprite->width()), ph = std::max(1, sprite->height());
    float sx = r.w / float(pw), sy = r.h / float(ph);
    float lin = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    // Converts the thickness to sprite pixels. A sprite 100 wide drawn 200 wide with thickness 8
    // gives t 4 and pad 10, which sx turns into 20 layout pixels on each side.
    float t = std::max(1.0f, thickness * (lin > 0 && r.w > 0 ? pw / r.w : 1.0f));
    float pad = std::ceil(std::lround(t) * 1.6f) + 3;
    finish(c, {r.x - pad * std::fabs(sx), r.y - pad * std::fabs(sy), r.w + 2 * pad * std::fabs(sx),
               r.h + 2 * pad * std::fabs(sy)});
}

void DrawRecorder::drawText(const FontStyle& style, std::string_view text, Vec2 topLeft, Color col) {
    if (text.empty()) return;
    DrawCall& c = begin(DrawCall::Kind::Text, {}, col);
    c.style = style;
    c.text = std::string(text);
    c.at = topLeft;
    c.wholeOnly = true;
    std::optional<float> w, h;
    if (FontMetrics* m = fontMetrics()) w = m->width(style, text), h = m->lineSkip(style);
    float ps = float(std::max(1, style.pixelSize));
    // The margin is one pixel size at the sides and half of one above and below. The fallback
    // without metrics is so large that finish ends up with the whole screen, less any clip.
    if (w && h) finish(c, {topLeft.x - ps, topLeft.y - ps / 2, *w + 2 * ps, *h + ps});
    else finish(c, {-1e7f, -1e7f, 2e7f, 2e7f});  // no metrics: it may be anywhere
}

void DrawRecorder::pushClip(Rect r) {
    // As the backends take it: the corner rounded down, the size up.
    int x = int(std::floor(r.x)), y = int(std::floor(r.y));
    PixelBox b{x, y, x + int(std::ceil(r.w)), y + int(std::ceil(r.h))};
    // Each entry is already cut by those below it, so begin needs to copy only the top one.
    if (!clips_.empty()) b = clips_.back().cut(b);
    clips_.push_back(b);
}

void DrawRecorder::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void replay(const DrawCall& c, Canvas& canvas) {
    // The state is set before drawing because the recorded coordinates only have meaning under it.
    // It stays on the canvas afterwards, and the next replay overwrites it.
    canvas.rect = c.layoutRect;
    canvas.transform = c.transform;
    canvas.alpha = c.alpha;
    canvas.scale = c.scale;
    if (c.clipped)
        canvas.pushClip(
            {float(c.clip.x0), float(c.clip.y0), float(c.clip.x1 - c.clip.x0), float(c.clip.y1 - c.clip.y0)});
    switch (c.kind) {
        case DrawCall::Kind::Sprite: canvas.drawSprite(c.sprite, c.r, c.c); break;
        case DrawCall::Kind::Fill: canvas.fillRect(c.r, c.c); break;
        case DrawCall::Kind::RoundedFill: canvas.fillRoundedRect(c.r, c.amount, c.c); break;
        case DrawCall::Kind::Shape: canvas.fillShape(c.shape, c.r, c.c); break;
        case DrawCall::Kind::Outline: canvas.drawOutline(c.sprite, c.r, c.c, c.amount); break;
        case DrawCall::Kind::Text: canvas.drawText(c.style, c.text, c.at, c.c); break;
    }
    if (c.clipped) canvas.popClip();
}

namespace {

// Calls of `before` and `now` that stay the same, in the same order: each side's calls that
// found no partner mark their box. A call searched for further than this many calls ahead
// counts as new (a call moved far in the order repaints both its places instead).
constexpr int kLookAhead = 64;

// Walks both lists once, with i as the first call of before not yet paired. For before A B C and
// now A C, A pairs at once, C is found at index 2, and B, passed over, marks its box.
void unmatchedBoxes(const DrawList& before, const DrawList& now, std::vector<PixelBox>& out) {
    std::unordered_map<uint64_t, std::vector<int>> at;
    at.reserve(before.size() * 2);
    // Indices go in ascending order, which the binary search below relies on; equal calls share
    // one entry.
    for (int i = 0; i < int(before.size()); ++i) at[before[i].print].push_back(i);
    size_t i = 0;
    for (const DrawCall& c : now) {
        if (i < before.size() && before[i].print == c.print) {
            ++i;
            continue;
        }
        int k = -1;
        if (auto it = at.find(c.print); it != at.end()) {
            // Searching from i onwards keeps the pairs in order. If A B becomes B A, B pairs and
            // the old A marks its box; the new A then finds nothing ahead and marks its own, so a
            // change of overlap is repainted.
            auto p = std::lower_bound(it->second.begin(), it->second.end(), int(i));
            if (p != it->second.end() && *p - int(i) <= kLookAhead) k = *p;
        }
        if (k < 0) {
            if (!c.box.empty()) out.push_back(c.box);
            continue;
        }
        for (; int(i) < k; ++i)
            if (!before[i].box.empty()) out.push_back(before[i].box);
        ++i;
    }
    // Calls left over at the end of before are no longer drawn, so their places need repainting.
    for (; i < before.size(); ++i)
        if (!before[i].box.empty()) out.push_back(before[i].box);
}

// Joins regions that overlap, or that together waste little, until no two overlap and there
// are at most kMaxRegions.
constexpr size_t kMaxRegions = 12;

bool worthJoining(const PixelBox& a, const PixelBox& b) {
    if (a.overlaps(b)) return true;
    long long joined = a.joined(b).area();
    // Up to a quarter more area, plus 4096 pixels, may be wasted. Two 100x100 boxes 10 apart join,
    // as 21000 is below 29096; 200 apart they stay separate, at 40000.
    return joined <= (a.area() + b.area()) * 5 / 4 + 64 * 64;
}

void merge(std::vector<PixelBox>& boxes) {
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (worthJoining(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].joined(boxes[j]);
                    boxes.erase(boxes.begin() + long(j));
                    again = true;
                    // Box i has grown, so its scan starts again at i + 1. The outer loop repeats
                    // too, because earlier boxes may now be worth joining; every join removes a
                    // box, so this ends.
                    j = i;
                }
    }
    while (boxes.size() > kMaxRegions) {
        size_t bi = 0, bj = 1;
        // -1 marks that no pair has been measured yet. After merge no two boxes overlap, so a real
        // growth is not negative.
        long long best = -1;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                long long grow = boxes[i].joined(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (best < 0 || grow < best) best = grow, bi = i, bj = j;
            }
        boxes[bi] = boxes[bi].joined(boxes[bj]);
        boxes.erase(boxes.begin() + long(bj));
        merge(boxes);  // the joined one may now overlap another
    }
}

}  // namespace

// An empty result has two meanings: with full false nothing changed, with full true the whole
// screen must be repainted. Callers have to look at full first.
std::vector<PixelBox> changedRegions(const DrawList& before, const DrawList& now, Size screen,
                                     const std::vector<PixelBox>& extra, bool& full) {
    full = false;
    PixelBox whole{0, 0, screen.w, screen.h};
    std::vector<PixelBox> boxes;
    unmatchedBoxes(before, now, boxes);
    for (const PixelBox& b : extra)
        if (PixelBox c = b.cut(whole); !c.empty()) boxes.push_back(c);
    if (boxes.empty()) return boxes;
    // A region that cuts into a wholeOnly call takes it whole, which can join it to others.
    for (bool grown = true; grown;) {
        // Growing a region may make it overlap another or cut into a further wholeOnly call, so
        // both steps repeat until nothing grows. The last pass leaves the regions separate, which
        // matters because a translucent call replayed in two overlapping regions would blend
        // twice.
        merge(boxes);
        grown = false;
        for (PixelBox& r : boxes)
            for (const DrawCall& c : now)
                if (c.wholeOnly && r.overlaps(c.box) && !r.holds(c.box)) {
                    r = r.joined(c.box);
                    grown = true;
                }
    }
    long long area = 0;
    for (const PixelBox& b : boxes) area += b.area();
    // Above 60 percent of the screen a full repaint is chosen: on 1000x1000, 600000 changed pixels
    // still stay partial.
    if (area * 10 > whole.area() * 6) {
        full = true;
        boxes.clear();
    }
    return boxes;
}

}  // namespace rt
