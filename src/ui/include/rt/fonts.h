#pragma once
// How text is measured. Text layout (line breaks, alignment, link boxes) needs the widths and
// heights of the fonts the backend draws with, so the backend installs its metrics here.
// Without any, layout falls back to fixed proportions of the pixel size (tests, tools).
#include <optional>
#include <string_view>

#include "rt/canvas.h"

namespace rt {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Each gives nullopt when no font for the style can be opened. Main thread only.
    virtual std::optional<float> width(const FontStyle& style, std::string_view text) = 0;
    virtual std::optional<float> lineSkip(const FontStyle& style) = 0;
    virtual std::optional<float> ascent(const FontStyle& style) = 0;
};

// The installed metrics (nullptr: none). The backend keeps the object alive.
void setFontMetrics(FontMetrics* metrics);
FontMetrics* fontMetrics();

}  // namespace rt
