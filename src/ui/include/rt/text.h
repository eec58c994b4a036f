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

// What labels and rich-text labels share: the text and how it is laid out.
class TextBox : public Visual {
public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { change(text_, std::move(t)); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { change(fontSize_, size); }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a) { change(alignment_, a); }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { change(wrap_, on); }

protected:
    TextBox(int fontSize, TextAlign alignment) : fontSize_(fontSize), alignment_(alignment) {}
    template <class T>
    static void reflectTextBox(ClassBuilder<T>& b);

private:
    std::string text_;
    int fontSize_;
    TextAlign alignment_;
    bool wrap_ = true;
};

class Text : public TextBox {
    RT_COMPONENT(Text)
public:
    bool bold() const { return bold_; }
    void setBold(bool on) { change(bold_, on); }
    const std::string& font() const { return font_; }
    void setFont(std::string f) { change(font_, std::move(f)); }
    void draw(Canvas& canvas) override;
    void onCreate() override;
    static void reflect(ClassBuilder<Text>& b);
    Text() : TextBox(40, TextAlign::Center) { takesPointer = false; }
    struct Cache;

private:
    bool bold_ = false;
    std::string font_ = "DejaVuSans";
    std::shared_ptr<Cache> cache_;  // the laid-out lines of the last draw
};

// Rich text: tags <b>, <i>, <u>, <color=#RRGGBB[AA]>, <size=N>, <link="ID">, and their
// closers; <br> and "\n" break lines. An unknown or malformed tag is shown as text.
struct RichLink {
    std::string id;
    std::string text;
};

class RichText : public TextBox {
    RT_COMPONENT(RichText)
public:
    RichText() : TextBox(36, TextAlign::TopLeft) {}
    const std::string& font() const { return font_; }
    void setFont(std::string f) { change(font_, std::move(f)); }
    // The links in the current text, in order of appearance.
    const std::vector<RichLink>& links() const;
    // The index of the link whose glyph boxes contain the screen point, or -1.
    int linkAt(Vec2 screenPoint) const;
    // The text without its tags.
    std::string plainText() const;
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<RichText>& b);
    struct Cache;

private:
    std::string font_ = "DejaVuSans";
    mutable std::shared_ptr<Cache> cache_;  // parsed spans, links and the last layout
};

}  // namespace rt
