#pragma once
// Text labels (TTF) and rich-text labels with links.
#include <string>
#include <vector>

#include "rt/graphic.h"

namespace rt {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
    RT_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 40;
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
    bool bold = false;
    std::string font = "DejaVuSans";
    void draw(Canvas& canvas) override;
    void awake() override;
    static void reflect(ClassBuilder<Text>& b);
    std::string text_;
    Text() { raycastTarget = false; }
};

// Rich text: tags <b>, <i>, <color=#RRGGBB[AA]>, <size=N>, <link="ID">, and their closers.
struct RichLink {
    std::string id;
    std::string text;
};

class RichText : public Graphic {
    RT_COMPONENT(RichText)
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 36;
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = true;
    // The links in the current text, in order of appearance.
    const std::vector<RichLink>& links() const;
    // The index of the link whose glyph boxes contain the screen point, or -1.
    int findIntersectingLink(Vec2 screenPoint) const;
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<RichText>& b);
    std::string text_;
};

}  // namespace rt
