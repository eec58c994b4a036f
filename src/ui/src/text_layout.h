#pragma once
// Rich-text parsing and line layout, shared by drawing and link hit tests so both see the
// same glyph boxes.
#include <string>
#include <string_view>
#include <vector>

#include "rt/canvas.h"
#include "rt/text.h"

namespace rt::textlayout {

struct Span {
    std::string text;
    bool bold = false, italic = false, underline = false;
    bool colored = false;
    Color color;
    float size = 0;  // canvas units; 0 = the label's size
    int link = -1;
};

struct Run {
    std::string text;
    FontStyle style;
    bool colored = false;
    Color color;
    bool underline = false;
    Rect box;  // layout pixels
    int link = -1;
};

struct Layout {
    std::vector<Run> runs;
    float width = 0, height = 0;
};

struct Params {
    std::string font = "DejaVuSans";
    float size = 40;  // canvas units
    float scale = 1;  // pixels per canvas unit
    bool bold = false;
    TextAlign align = TextAlign::TopLeft;
    bool wrap = true;
    Rect box;
};

std::vector<Span> parseRich(std::string_view text, std::vector<RichLink>* links);
std::vector<Span> plain(std::string_view text);
Layout layout(const std::vector<Span>& spans, const Params& p);

float measureWidth(const FontStyle& style, std::string_view text);
float lineSkip(const FontStyle& style);
float ascent(const FontStyle& style);

}  // namespace rt::textlayout
