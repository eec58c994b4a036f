// Text labels and rich-text labels.
#include "rt/text.h"

#include <cmath>

#include "layout.h"
#include "rt/canvas.h"
#include "rt/log.h"
#include "rt/ui_events.h"
#include "rt/world.h"
#include "text_layout.h"

namespace rt {

namespace {
// Draws plain and rich text labels from cached layouts, and finds which link of a rich label lies
// under a screen point. Drawing compares the cache with the label's text, style, box and scale,
// lays the text out again if one of them changed, and hands the runs to drawRuns. A RichText works
// in two stages, parsing and then layout, and its cache fills on demand, so its methods can be
// called in any order. TextAlign values are read from scenes and shown through one table of nine
// names.
const char* const kAlignNames[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                   "Right",   "BottomLeft", "Bottom",   "BottomRight"};

// Two boxes count as the same if each number differs by less than 0.01: x of 10 and 10.004 match,
// 10 and 10.02 do not. A NaN never matches, so such a box is laid out on every draw.
bool sameRect(Rect a, Rect b) {
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.w - b.w) < 0.01f &&
           std::fabs(a.h - b.h) < 0.01f;
}

Color runColor(const textlayout::Run& r, Color base) {
    if (!r.colored) return base;
    // A coloured run keeps its own red, green and blue but still fades with its label: a run alpha
    // of 0.5 under a label alpha of 0.5 draws at 0.25.
    return {r.color.r, r.color.g, r.color.b, r.color.a * base.a};
}

void drawRuns(Canvas& canvas, const textlayout::Layout& l, Color base) {
    for (auto& r : l.runs) {
        Color c = runColor(r, base);
        canvas.drawText(r.style, r.text, {r.box.x, r.box.y}, c);
        if (r.underline && r.box.w > 0) {
            // The line is a fourteenth of the pixel size but at least 1: size 28 gives 2, size 10
            // gives 1. It starts its own thickness below the ascent.
            float th = std::max(1.0f, r.style.pixelSize / 14.0f);
            canvas.fillRect({r.box.x, r.box.y + textlayout::ascent(r.style) + th, r.box.w, th}, c);
        }
    }
}
}  // namespace

const char* textAlignName(TextAlign a) {
    int i = static_cast<int>(a);
    // The table's order has to match the enum, since indexes are cast both ways: row times 3 plus
    // column, so BottomLeft is 2 * 3 + 0 = 6.
    return (i >= 0 && i < 9) ? kAlignNames[i] : "Center";
}

void FieldTraits<TextAlign>::read(TextAlign& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (j.isInteger()) {
        int i = j.asInt();
        if (i < 0 || i > 8) ctx.fail(at, "alignment " + std::to_string(i) + " is not 0 to 8");
        v = static_cast<TextAlign>(i);
        return;
    }
    // Names have to match exactly, including case.
    std::string name = j.asString();
    for (int i = 0; i < 9; ++i)
        if (name == kAlignNames[i]) {
            v = static_cast<TextAlign>(i);
            return;
        }
    ctx.fail(at, "unknown alignment \"" + name +
                     "\" (TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)");
}

std::string FieldTraits<TextAlign>::show(const TextAlign& v) { return textAlignName(v); }

// --- Text -------------------------------------------------------------------------------

struct Text::Cache {
    // The inputs of the last layout, kept beside its result. A new setting that affects layout
    // must be stored here, compared in draw and passed in Params, or the label goes on showing its
    // old layout.
    std::string text, font;
    int fontSize = 0;
    TextAlign align{};
    bool wrap = false, bold = false;
    Rect box;
    float scale = 0;
    textlayout::Layout layout;
};

void Text::onCreate() {}

void Text::draw(Canvas& canvas) {
    Color base = drawColor();
    if (text().empty() || base.a <= 0) return;
    // A fresh cache holds an empty text, and empty labels have already returned, so the first
    // comparison always fails and fills the layout.
    if (!cache_) cache_ = std::make_shared<Cache>();
    Cache& c = *cache_;
    if (c.text != text() || c.font != font_ || c.fontSize != fontSize() || c.align != alignment() || c.wrap != wrap() ||
        c.bold != bold_ || !sameRect(c.box, canvas.rect) || c.scale != canvas.scale) {
        textlayout::Params p;
        p.font = font_;
        p.size = float(fontSize());
        p.scale = canvas.scale;
        p.bold = bold_;
        p.align = alignment();
        p.wrap = wrap();
        p.box = canvas.rect;
        c.layout = textlayout::layout(textlayout::plain(text()), p);
        c.text = text();
        c.font = font_;
        c.fontSize = fontSize();
        c.align = alignment();
        c.wrap = wrap();
        c.bold = bold_;
        // The box is stored just when a layout is made, so a slow drift adds up against it and
        // triggers a new layout once it reaches 0.01.
        c.box = canvas.rect;
        c.scale = canvas.scale;
    }
    // The colour is not part of the cache, so a fade or tint reuses the layout.
    drawRuns(canvas, c.layout, base);
}

// --- RichText ---------------------------------------------------------------------------

struct RichText::Cache {
    std::string text;
    std::vector<textlayout::Span> spans;
    std::vector<RichLink> links;
    // Kept apart from the text because links() and plainText() parse without knowing a box; the
    // layout waits for draw or linkAt.
    bool laidOut = false;
    std::string font;
    int fontSize = 0;
    TextAlign align{};
    bool wrap = false;
    Rect box;
    float scale = 0;
    textlayout::Layout layout;
};

static RichText::Cache& parsed(const RichText& rt, std::shared_ptr<RichText::Cache>& cache) {
    if (!cache || cache->text != rt.text()) {
        // A whole new Cache starts with laidOut false, so a layout of the old spans cannot survive
        // a text change. References from links() point into the old one and must not be kept
        // across such a change.
        auto c = std::make_shared<RichText::Cache>();
        c->text = rt.text();
        c->spans = textlayout::parseRich(rt.text(), &c->links);
        cache = c;
    }
    return *cache;
}

static const textlayout::Layout& laidOut(const RichText& rt, std::shared_ptr<RichText::Cache>& cache, Rect box,
                                         float scale) {
    // Parsing comes first, as it may replace the cache that the checks below read. There is room
    // for one layout: draw and linkAt share it while their box and scale agree, and otherwise
    // replace each other's.
    RichText::Cache& c = parsed(rt, cache);
    if (!c.laidOut || c.font != rt.font() || c.fontSize != rt.fontSize() || c.align != rt.alignment() ||
        c.wrap != rt.wrap() || !sameRect(c.box, box) || c.scale != scale) {
        textlayout::Params p;
        p.font = rt.font();
        p.size = float(rt.fontSize());
        p.scale = scale;
        p.align = rt.alignment();
        p.wrap = rt.wrap();
        p.box = box;
        c.layout = textlayout::layout(c.spans, p);
        c.laidOut = true;
        c.font = rt.font();
        c.fontSize = rt.fontSize();
        c.align = rt.alignment();
        c.wrap = rt.wrap();
        c.box = box;
        c.scale = scale;
    }
    return c.layout;
}

const std::vector<RichLink>& RichText::links() const { return parsed(*this, cache_).links; }

std::string RichText::plainText() const {
    std::string s;
    // Joined from the spans, not the laid-out runs, so wrapping does not affect the result.
    for (auto& sp : parsed(*this, cache_).spans) s += sp.text;
    return s;
}

int RichText::linkAt(Vec2 screenPoint) const {
    if (links().empty()) return -1;
    Size screen = ui::layoutScreenSize();
    Rect box = layout::rectOf(object(), screen);
    // The point as the layout sees it: undo any animation of the label and its parents.
    Vec2 p = layout::transformOf(object(), screen).inverse().apply(screenPoint);
    const auto& l = laidOut(*this, cache_, box, layout::pixelScale(screen));
    // Each run is tested by its own box, so a link split over several runs is hit on each of them
    // but not in the gaps between. A negative link marks a run outside links.
    for (auto& r : l.runs)
        if (r.link >= 0 && r.box.contains(p)) return r.link;
    return -1;
}

void RichText::draw(Canvas& canvas) {
    Color base = drawColor();
    if (text().empty() || base.a <= 0) return;
    drawRuns(canvas, laidOut(*this, cache_, canvas.rect, canvas.scale), base);
}

}  // namespace rt
