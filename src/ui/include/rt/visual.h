#pragma once
// Things drawn on the canvas. Drawing walks the tree in pre-order; a Visual draws when its
// object is active in the tree and the component is enabled.
#include "rt/event.h"
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace rt {

class Canvas;  // the drawing surface (presentation layer)

struct PointerInfo {
    Vec2 position;  // screen pixels, now
    Vec2 pressedAt;  // screen pixels, where the press began
};

// Implemented by components that take pointer events (controls, link labels).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointerPressed(const PointerInfo&) {}
    virtual void pointerReleased(const PointerInfo&) {}
    virtual void pointerClicked(const PointerInfo&) {}
    virtual void pointerDragged(const PointerInfo&) {}
    virtual void pointerEntered() {}
    virtual void pointerLeft() {}
    // The mouse wheel over it (steps as PointerEvent::scrollY; `turn` with Shift or Ctrl held).
    virtual void pointerScrolled(const PointerInfo&, float /*steps*/, bool /*turn*/) {}
};

class Visual : public Component {
public:
    static constexpr std::string_view kTypeName = "Visual";  // for Ref<Visual> messages
    Color color{1, 1, 1, 1};
    bool takesPointer = true;  // takes pointer hits
    // The least size (canvas units) of the area that takes the pointer, centred on the
    // object's rectangle: a small picture can have a thumb-sized hit area. Zero on an axis
    // keeps the picture's own extent there.
    Vec2 hitSize{0, 0};
    // The hit area for a layout rectangle r at the canvas's pixel scale (before the
    // picture's own shape is asked, see hitTest).
    Rect hitArea(Rect r, float scale) const;
    // Multiplied into color when drawn; a control sets it on its target graphic
    // (hover, pressed and disabled tints) so the scene-set colour is kept.
    Color tint{1, 1, 1, 1};
    Color drawColor() const { return color * tint; }
    virtual void draw(Canvas& canvas) = 0;
    // Whether a point falls on this graphic (its rectangle by default). The point is in
    // layout pixels: the UI event system undoes animation offsets, scale and rotation first.
    virtual bool hitTest(Vec2 screenPoint) const;
    void setColor(Color c);
    void onEnabled() override;
    void onDisabled() override;
};

// An image: a sprite (or none: draws nothing) stretched over its rectangle.
class Image : public Visual {
    RT_COMPONENT(Image)
public:
    SpritePtr sprite() const { return sprite_; }
    void setSprite(SpritePtr s);
    bool keepAspect = false;
    void onCreate() override;  // starts decoding the scene-set sprite on a worker thread
    void draw(Canvas& canvas) override;
    bool hitTest(Vec2 screenPoint) const override;
    static void reflect(ClassBuilder<Image>& b);

    SpritePtr sprite_;
};

// A visible highlight around the shape of the Image on the same object; off when disabled.
class Outline : public Component {
    RT_COMPONENT(Outline)
public:
    Color color{1.0f, 0.85f, 0.2f, 1.0f};
    float thickness = 6;
    void onEnabled() override;
    void onDisabled() override;
    static void reflect(ClassBuilder<Outline>& b);
};

// A solid rectangle (backgrounds of dialogs, the flash); draws nothing at alpha 0.
class Panel : public Visual {
    RT_COMPONENT(Panel)
public:
    float cornerRadius = 0;
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<Panel>& b);
};

// A simple vector shape filling its rectangle: a disc, a check mark, a down arrow, a cross
// (check marks of toggles, dropdown arrows, close buttons).
class Shape : public Visual {
    RT_COMPONENT(Shape)
public:
    enum class Kind { Circle, Check, ArrowDown, Cross };
    Kind kind = Kind::Circle;
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<Shape>& b);
};

// In scene files: "Circle", "Check", "ArrowDown", "Cross" (or the number).
template <>
struct FieldTraits<Shape::Kind> {
    static void read(Shape::Kind& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const Shape::Kind& v);
};

}  // namespace rt
