/*
 * Turns a string into positioned runs of text. parseRich or plain first cuts it into spans of one
 * style each; layout then splits the spans into words, space runs and line breaks, wraps each
 * paragraph, mends a short last line, and places the lines in the box by the alignment. The widths
 * and heights behind these steps come from measureWidth, lineSkip and ascent, which ask the font
 * metrics and fall back to fixed fractions of the pixel size. Spans are referred to by index
 * throughout layout, so a run can take its colour, underline and link from the span it came from.
 */
#include "text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "rt/fonts.h"
#include "rt/typed_values.h"

namespace rt::textlayout {

namespace {

// Counts characters by skipping UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte "é"
// counts as 1. The bytes are not checked for validity.
size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// The match is exact and case-sensitive. On a miss out is left untouched.
bool namedColor(std::string_view v, Color& out) {
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& [n, c] : names)
        if (v == n) {
            out = c;
            return true;
        }
    return false;
}

// Strips one pair of quotes only when both ends match; a lone quote character, or a pair of
// different quotes, is returned as it is.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<Span> plain(std::string_view text) {
    Span s;
    s.text = std::string(text);
    return {s};
}

// Walks the text once, gathering characters in cur and cutting a span whenever a tag changes the
// style. A tag that is unknown or has a bad value stays in the text as typed, and a closing tag
// with nothing open is swallowed without effect. links may be null; spans inside a link then keep
// link -1.
std::vector<Span> parseRich(std::string_view text, std::vector<RichLink>* links) {
    std::vector<Span> out;
    // Depths rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0, italic = 0, underline = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<int> linkStack;
    std::string cur;
    // Stamps the current style on the text gathered so far, so it has to run before a tag changes
    // any of that state. With nothing gathered it adds no span.
    auto flush = [&] {
        if (cur.empty()) return;
        Span s;
        s.text = std::move(cur);
        // A moved-from string has unspecified contents, so it is emptied explicitly before it is
        // reused.
        cur.clear();
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.underline = underline > 0;
        if (!colors.empty()) {
            s.colored = true;
            s.color = colors.back();
        }
        if (!sizes.empty()) s.size = sizes.back();
        s.link = linkStack.empty() ? -1 : linkStack.back();
        // A link's text is pieced together from its spans: "<link=a>x<b>y</b></link>" yields two
        // spans with the same index and the link text "xy".
        if (links && s.link >= 0) (*links)[s.link].text += s.text;
        out.push_back(std::move(s));
    };
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '<') {
            size_t end = text.find('>', i + 1);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                std::string_view name = tag, value;
                // Only the first '=' separates, so a link value may itself contain one: "link=a=b"
                // has the value "a=b".
                if (auto eq = tag.find('='); eq != std::string_view::npos) {
                    name = tag.substr(0, eq);
                    value = unquote(tag.substr(eq + 1));
                }
                bool handled = true;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    bold = std::max(0, bold - 1);
                } else if (tag == "i") {
                    flush();
                    ++italic;
                } else if (tag == "/i") {
                    flush();
                    italic = std::max(0, italic - 1);
                } else if (tag == "u") {
                    flush();
                    ++underline;
                } else if (tag == "/u") {
                    flush();
                    underline = std::max(0, underline - 1);
                } else if (tag == "br" || tag == "br/") {
                    // No flush is needed, as the style does not change; layout later turns the
                    // character into a line break.
                    cur += '\n';
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "/size") {
                    flush();
                    if (!sizes.empty()) sizes.pop_back();
                } else if (tag == "/link") {
                    flush();
                    if (!linkStack.empty()) linkStack.pop_back();
                } else if (name == "color") {
                    Color c;
                    // The value is checked before flush, so a rejected tag neither splits the span
                    // nor changes the stack.
                    if (parseHexColor(value, c) || namedColor(value, c)) {
                        flush();
                        colors.push_back(c);
                    } else handled = false;
                } else if (name == "size") {
                    char* e = nullptr;
                    std::string v(value);
                    if (!v.empty() && v.back() == '%') {
                        v.pop_back();
                        float pct = std::strtof(v.c_str(), &e);
                        // strtof must have consumed the whole string, so "12x%" is refused; a bare
                        // "%" leaves an empty string, which reads as 0 and fails the test for a
                        // positive number.
                        if (e && *e == 0 && pct > 0) {
                            flush();
                            // A percentage is stored as a negative ratio to tell it from an
                            // absolute size: "150%" becomes -1.5, which layout multiplies by the
                            // label's size, not by an enclosing size tag.
                            sizes.push_back(-pct / 100.f);
                        } else handled = false;
                    } else {
                        if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.resize(v.size() - 2);
                        float sz = std::strtof(v.c_str(), &e);
                        if (e && *e == 0 && sz > 0) {
                            flush();
                            sizes.push_back(sz);
                        } else handled = false;
                    }
                } else if (name == "link") {
                    flush();
                    // Without a links list a -1 is still pushed, so that the closing tag has its
                    // own entry to pop.
                    int index = -1;
                    if (links) {
                        index = int(links->size());
                        links->push_back({std::string(value), ""});
                    }
                    linkStack.push_back(index);
                } else handled = false;
                if (handled) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // Takes ordinary characters and also the '<' of an unhandled tag. Only that one character
        // is consumed, so in "a < b <i>c" the first '<' stays as text and the later "<i>" is still
        // recognised.
        cur += ch;
        ++i;
    }
    flush();
    return out;
}

// Without metrics, or when they give no width, each character counts as 0.55 of the pixel size:
// ten characters at 20 pixels come to 110.
float measureWidth(const FontStyle& s, std::string_view text) {
    if (text.empty()) return 0;
    if (FontMetrics* m = fontMetrics())
        if (auto w = m->width(s, text)) return *w;
    return 0.55f * s.pixelSize * utf8Length(text);
}

float lineSkip(const FontStyle& s) {
    if (FontMetrics* m = fontMetrics())
        if (auto v = m->lineSkip(s)) return *v;
    return 1.2f * s.pixelSize;
}

float ascent(const FontStyle& s) {
    if (FontMetrics* m = fontMetrics())
        if (auto v = m->ascent(s)) return *v;
    return 0.8f * s.pixelSize;
}

namespace {

// The unit of wrapping. A word that crosses a span boundary becomes several pieces, and a line may
// break between them.
struct Piece {
    int span;
    std::string text;
    bool space = false, newline = false;
    FontStyle style;
    float width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;  // without trailing spaces
    // These and width stay 0 until layout measures the finished lines; the wrapping code keeps its
    // own running width.
    float height = 0, asc = 0;
};

// Splits a word that is wider than the line into pieces that fit (at least one character).
std::vector<std::string> splitToFit(const std::string& word, const FontStyle& st, float maxW) {
    std::vector<std::string> parts;
    std::string cur;
    size_t i = 0;
    while (i < word.size()) {
        size_t n = 1;
        while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80) ++n;
        // The whole part is measured again with each character added, since character widths need
        // not sum to the width of the string.
        std::string next = cur + word.substr(i, n);
        if (!cur.empty() && measureWidth(st, next) > maxW) {
            parts.push_back(cur);
            cur = word.substr(i, n);
        } else {
            cur = std::move(next);
        }
        i += n;
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

// Greedy wrap of the pieces [b, e) of one paragraph at maxW. After the first paragraph of a
// wrapped text, a line starts without its leading spaces.
std::vector<Line> wrapParagraph(const std::vector<Piece>& pieces, size_t b, size_t e, bool wrap, float maxW,
                                bool laterParagraph) {
    // Starting with one line means an empty paragraph still returns a line, which layout relies on
    // when it looks at the last one.
    std::vector<Line> lines(1);
    float lineW = 0;  // including trailing spaces
    for (size_t i = b; i < e; ++i) {
        const Piece& pc = pieces[i];
        Line* L = &lines.back();
        // Spaces never cause a break. They may run past maxW, and are dropped once a following
        // word opens a new line.
        if (pc.space) {
            if (wrap && L->pieces.empty() && (laterParagraph || lines.size() > 1)) continue;
            L->pieces.push_back(pc);
            lineW += pc.width;
            continue;
        }
        // The test for lineW > 0 keeps an oversized word at the start of a line from leaving an
        // empty line above it.
        if (wrap && lineW + pc.width > maxW && lineW > 0) {
            // Drop trailing spaces from the full line and start a new one.
            while (!L->pieces.empty() && L->pieces.back().space) {
                lineW -= L->pieces.back().width;
                L->pieces.pop_back();
            }
            lines.emplace_back();
            lineW = 0;
            L = &lines.back();
        }
        if (wrap && pc.width > maxW) {
            auto parts = splitToFit(pc.text, pc.style, maxW);
            for (size_t k = 0; k < parts.size(); ++k) {
                // Copying the piece keeps its span and style, so every part of a split word has
                // the same colour and link. The last part's line stays open for the pieces that
                // follow.
                Piece part = pc;
                part.text = parts[k];
                part.width = measureWidth(part.style, part.text);
                if (k > 0) {
                    lines.emplace_back();
                    lineW = 0;
                    L = &lines.back();
                }
                L->pieces.push_back(part);
                lineW += part.width;
            }
            continue;
        }
        L->pieces.push_back(pc);
        lineW += pc.width;
    }
    return lines;
}

// Width up to the end of the last word: leading and inner spaces count, trailing ones do not. Word
// 30, space 5, word 20, space 5 gives 55.
float inkWidth(const Line& L) {
    float w = 0, ink = 0;
    for (auto& pc : L.pieces) {
        w += pc.width;
        if (!pc.space) ink = w;
    }
    return ink;
}

// A widow: the last line of a paragraph holding one short word (no space between its
// pieces), under a third of the line. A long word alone (a link, say) is left where it is.
bool endsInWidow(const Line& L, float maxW) {
    bool word = false, gap = false;
    for (auto& pc : L.pieces) {
        if (pc.space) {
            // A gap counts only after a word, so leading spaces do not matter, and trailing spaces
            // do no harm unless another word follows.
            gap = word;
        } else {
            if (gap) return false;
            word = true;
        }
    }
    return word && inkWidth(L) < maxW / 3;
}

// Mends a paragraph whose last line is a widow. Centred text of two lines (a banner, a
// message) is rewrapped to balanced widths; otherwise one word comes down from the line
// before, so the paragraph keeps its other breaks and its full measure.
std::vector<Line> withoutWidow(const std::vector<Piece>& pieces, size_t b, size_t e, float maxW, bool laterParagraph,
                               bool centred, std::vector<Line> greedy) {
    const size_t count = greedy.size();
    float widestWord = 0;
    for (size_t i = b; i < e; ++i)
        if (!pieces[i].space) widestWord = std::max(widestWord, pieces[i].width);
    if (widestWord > maxW) return greedy;  // a split word: nothing to balance
    auto keeps = [&](const std::vector<Line>& ls) { return ls.size() == count; };
    if (count == 2 && centred) {
        // Bisects for the narrowest width that still gives two lines. Starting at the widest word
        // avoids splitting any. With words of 100, 100, 100 and 40, spaces of 10 and maxW 330, the
        // greedy lines are 320 and 40; the search settles just above 210, giving 210 and 150.
        float lo = widestWord, hi = maxW;  // hi always keeps two lines
        for (int k = 0; k < 16 && hi - lo > 0.5f; ++k) {
            float mid = (lo + hi) / 2;
            if (keeps(wrapParagraph(pieces, b, e, true, mid, laterParagraph))) hi = mid;
            else lo = mid;
        }
        // Wrapped again at hi because the last width tried may have been one that failed.
        auto balanced = wrapParagraph(pieces, b, e, true, hi, laterParagraph);
        return endsInWidow(balanced.back(), maxW) ? greedy : balanced;
    }
    // Bring the last word of the line before down, when it fits beside the widow.
    Line& before = greedy[count - 2];
    Line& last = greedy.back();
    // Finds the first piece of the last word, which can span several pieces. The line's trailing
    // spaces were already dropped in wrapping, so the walk begins on a word.
    size_t cut = before.pieces.size();
    while (cut > 0 && !before.pieces[cut - 1].space) --cut;
    if (cut < 2) return greedy;  // the line before is one word itself
    // Begins at the space before the word, so w covers both the word and the gap that will
    // separate it from the widow.
    std::vector<Piece> moved(before.pieces.begin() + (cut - 1), before.pieces.end());
    float w = 0;
    for (auto& pc : moved) w += pc.width;
    if (w + inkWidth(last) > maxW) return greedy;
    // Spaces from different spans are separate pieces, so more of them may now end the line and
    // are stripped too.
    before.pieces.resize(cut - 1);
    while (!before.pieces.empty() && before.pieces.back().space) before.pieces.pop_back();
    // The word first, then its space, then the widow.
    std::rotate(moved.begin(), moved.begin() + 1, moved.end());
    last.pieces.insert(last.pieces.begin(), moved.begin(), moved.end());
    return greedy;
}

}  // namespace

Layout layout(const std::vector<Span>& spans, const Params& p) {
    auto styleOf = [&](const Span& s) {
        FontStyle st;
        st.font = p.font;
        // With a label size of 40, a span size of 24 gives 24, -1.5 gives 60 and 0 gives 40, all
        // before scaling to whole pixels.
        float size = s.size > 0 ? s.size : s.size < 0 ? -s.size * p.size : p.size;
        st.pixelSize = std::max(1, int(std::lround(size * p.scale)));
        st.bold = p.bold || s.bold;
        st.italic = s.italic;
        return st;
    };
    // Pieces: words, runs of spaces, line breaks.
    std::vector<Piece> pieces;
    for (int si = 0; si < int(spans.size()); ++si) {
        const std::string& t = spans[si].text;
        FontStyle st = styleOf(spans[si]);
        size_t i = 0;
        while (i < t.size()) {
            Piece pc{si, "", false, false, st, 0};
            if (t[i] == '\n') {
                pc.newline = true;
                ++i;
            } else if (t[i] == '\r') {
                // Skipped, so a "\r\n" pair makes a single line break.
                ++i;
                continue;
            } else if (t[i] == ' ' || t[i] == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                // Each tab is laid out as one space.
                pc.text = std::string(j - i, ' ');
                pc.space = true;
                i = j;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') ++j;
                pc.text = t.substr(i, j - i);
                i = j;
            }
            pc.width = measureWidth(pc.style, pc.text);
            pieces.push_back(std::move(pc));
        }
    }
    FontStyle base;
    base.font = p.font;
    base.pixelSize = std::max(1, int(std::lround(p.size * p.scale)));
    base.bold = p.bold;

    std::vector<Line> lines;
    bool wrap = p.wrap && p.box.w > 0;
    const bool centred = p.align == TextAlign::Top || p.align == TextAlign::Center || p.align == TextAlign::Bottom;
    size_t b = 0;
    // The bound includes pieces.size() so that empty text, or text after a final line break, still
    // forms a paragraph. Each turn resumes past the newline piece at e.
    while (b <= pieces.size()) {
        size_t e = b;
        while (e < pieces.size() && !pieces[e].newline) ++e;
        auto para = wrapParagraph(pieces, b, e, wrap, p.box.w, !lines.empty());
        if (wrap && para.size() >= 2 && endsInWidow(para.back(), p.box.w))
            para = withoutWidow(pieces, b, e, p.box.w, !lines.empty(), centred, std::move(para));
        // An empty line still takes the height of the font it was typed in.
        if (e < pieces.size() && para.size() == 1 && para[0].pieces.empty()) {
            // The newline piece brings its font style but has no text and no width, so it sets the
            // line's height and yields no run.
            Piece blank = pieces[e];
            blank.newline = false;
            blank.space = true;
            para[0].pieces.push_back(blank);
        }
        for (auto& L : para) lines.push_back(std::move(L));
        b = e + 1;
    }
    // Measure lines.
    float total = 0;
    for (auto& L : lines) {
        float w = 0, wNoTrail = 0;
        for (auto& pc : L.pieces) {
            w += pc.width;
            if (!pc.space) wNoTrail = w;
            L.height = std::max(L.height, lineSkip(pc.style));
            L.asc = std::max(L.asc, ascent(pc.style));
        }
        // Empty text ends up here, so it still measures one line of the label's font.
        if (L.pieces.empty()) {
            L.height = lineSkip(base);
            L.asc = ascent(base);
        }
        L.width = wNoTrail;
        total += L.height;
    }
    // Drops the empty line after a final break: "a\n" measures one line, while "a\n\n" measures
    // two, since its middle line holds a blank piece.
    while (lines.size() > 1 && lines.back().pieces.empty()) {
        total -= lines.back().height;
        lines.pop_back();
    }

    int col = 0, row = 0;
    switch (p.align) {
        case TextAlign::TopLeft:
            col = 0;
            row = 0;
            break;
        case TextAlign::Top:
            col = 1;
            row = 0;
            break;
        case TextAlign::TopRight:
            col = 2;
            row = 0;
            break;
        case TextAlign::Left:
            col = 0;
            row = 1;
            break;
        case TextAlign::Center:
            col = 1;
            row = 1;
            break;
        case TextAlign::Right:
            col = 2;
            row = 1;
            break;
        case TextAlign::BottomLeft:
            col = 0;
            row = 2;
            break;
        case TextAlign::Bottom:
            col = 1;
            row = 2;
            break;
        case TextAlign::BottomRight:
            col = 2;
            row = 2;
            break;
    }
    Layout out;
    out.height = total;
    // Free height is shared out by row: 60 in a box of 100 starts at 0, 20 or 40. Text taller than
    // the box gives a negative offset, so centred text spills over both edges equally.
    float y = p.box.y + (row == 0 ? 0 : row == 1 ? (p.box.h - total) / 2 : p.box.h - total);
    for (auto& L : lines) {
        float x = p.box.x + (col == 0 ? 0 : col == 1 ? (p.box.w - L.width) / 2 : p.box.w - L.width);
        out.width = std::max(out.width, L.width);
        // Runs: neighbouring pieces of the same span on this line are drawn as one.
        Run* run = nullptr;
        int runSpan = -1;
        for (auto& pc : L.pieces) {
            if (pc.text.empty()) continue;
            const Span& s = spans[pc.span];
            if (!run || runSpan != pc.span) {
                Run r;
                r.style = pc.style;
                r.colored = s.colored;
                r.color = s.color;
                r.underline = s.underline;
                r.link = s.link;
                // Lowers smaller text so that all pieces share a baseline: with a line ascent of
                // 32, a piece whose ascent is 16 starts 16 lower.
                float top = y + (L.asc - ascent(pc.style));
                r.box = {x, top, 0, lineSkip(pc.style)};
                out.runs.push_back(r);
                // Fetched anew after each push_back, which may move the runs in memory.
                run = &out.runs.back();
                runSpan = pc.span;
            }
            run->text += pc.text;
            run->box.w += pc.width;
            x += pc.width;
        }
        y += L.height;
    }
    // Trailing spaces in a run take no room for hit tests or underlines.
    for (auto& r : out.runs) {
        size_t end = r.text.find_last_not_of(' ');
        if (end == std::string::npos) {
            r.box.w = 0;
            continue;
        }
        // Positions are already fixed by now, so trimming a run in the middle of a line does not
        // shift the runs after it.
        if (end + 1 < r.text.size()) {
            r.box.w -= measureWidth(r.style, r.text.substr(end + 1));
            r.text.resize(end + 1);
        }
    }
    return out;
}

}  // namespace rt::textlayout
