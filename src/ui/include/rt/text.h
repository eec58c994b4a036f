#pragma once
// Text labels (TTF) and rich-text labels with links.
#include <memory>
#include <string>
#include <vector>

#include "rt/visual.h"

namespace rt {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// In scene files: the name ("TopLeft", "Center", ...) or its number.
template <>
struct FieldTraits<TextAlign> {
    static void read(TextAlign& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const TextAlign& v);
};
const char* textAlignName(TextAlign a);

class Text : public Visual {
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
    void onCreate() override;
    static void reflect(ClassBuilder<Text>& b);
    std::string text_;
    Text() { takesPointer = false; }
    struct Cache;
    std::shared_ptr<Cache> cache_;  // the laid-out lines of the last draw
};

// Rich text: tags <b>, <i>, <u>, <color=#RRGGBB[AA]>, <size=N>, <link="ID">, and their
// closers; <br> and "\n" break lines. An unknown or malformed tag is shown as text.
struct RichLink {
    std::string id;
    std::string text;
};

class RichText : public Visual {
    RT_COMPONENT(RichText)
public:
    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize = 36;
    TextAlign alignment = TextAlign::TopLeft;
    bool wrap = true;
    std::string font = "DejaVuSans";
    // The links in the current text, in order of appearance.
    const std::vector<RichLink>& links() const;
    // The index of the link whose glyph boxes contain the screen point, or -1.
    int linkAt(Vec2 screenPoint) const;
    // The text without its tags.
    std::string plainText() const;
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<RichText>& b);
    std::string text_;
    struct Cache;
    mutable std::shared_ptr<Cache> cache_;  // parsed spans, links and the last layout
};

}  // namespace rt
