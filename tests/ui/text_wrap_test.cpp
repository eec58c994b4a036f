// Line breaking: no short word left alone on the last line of a wrapped paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/fonts.h"
#include "text_layout.h"

namespace {

namespace tl = rt::textlayout;

// The lines of a layout as text, laid out with the fixed fallback metrics (every character
// 0.55 of the pixel size: 22 px at size 40), so widths are exact.
std::vector<std::string> linesOf(const std::string& text, float boxW, rt::TextAlign align = rt::TextAlign::Center) {
    rt::FontMetrics* installed = rt::fontMetrics();
    rt::setFontMetrics(nullptr);
    tl::Params p;
    p.size = 40;
    p.align = align;
    p.box = {0, 0, boxW, 1000};
    auto out = tl::layout(tl::parseRich(text, nullptr), p);
    rt::setFontMetrics(installed);
    std::vector<std::string> lines;
    float lastTop = -1;
    for (auto& r : out.runs) {
        if (lines.empty() || r.box.y != lastTop) lines.emplace_back();
        lines.back() += r.text;
        lastTop = r.box.y;
    }
    return lines;
}

TEST(TextWrap, AShortLastWordIsNotLeftAlone) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Two lines are balanced.
        {"Six things are hidden in this room. Can you find them all?",
         22 * 54,
         {"Six things are hidden in this", "room. Can you find them all?"}},
        // A longer paragraph brings one word down and keeps its other lines.
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr st",
         22 * 29,
         {"aaaa bbbb cccc dddd eeee ffff", "gggg hhhh iiii jjjj kkkk llll", "mmmm nnnn oooo pppp qqqq", "rrrr st"}},
        // Each paragraph on its own; a paragraph that fits is untouched.
        {"One two three four five six seven eight nine ten\nShort line",
         22 * 45,
         {"One two three four five", "six seven eight nine ten", "Short line"}},
        // No widow: as the greedy wrap left it.
        {"alpha beta gamma delta epsilon zeta", 22 * 24, {"alpha beta gamma delta", "epsilon zeta"}},
        // A long word alone on the last line is not a widow.
        {"Read it at lumenhollow.games/privacy", 22 * 26, {"Read it at", "lumenhollow.games/privacy"}},
        // A single word that fits on one line, and one too long to fit anywhere.
        {"word", 22 * 10, {"word"}},
        {"abcdefghijkl", 22 * 5, {"abcde", "fghij", "kl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(linesOf(c.text, c.width), c.lines);
    }
}

TEST(TextWrap, LeftAlignedTextBringsOneWordDownInsteadOfBalancing) {
    // Body text keeps its full measure: only the word before the widow moves.
    EXPECT_EQ(
        linesOf("If you have questions, ask a parent or guardian to read our policy at once", 22 * 72,
                rt::TextAlign::TopLeft),
        (std::vector<std::string>{"If you have questions, ask a parent or guardian to read our policy", "at once"}));
    EXPECT_EQ(linesOf("Six things are hidden in this room. Can you find them all?", 22 * 54, rt::TextAlign::Left),
              (std::vector<std::string>{"Six things are hidden in this room. Can you find", "them all?"}));
}

}  // namespace
