#pragma once
// Things drawn on the canvas. Drawing walks the tree in pre-order; a Visual draws when its
// object is active in the tree and the component is enabled.
#include "rt/canvas.h"
#include "rt/event.h"
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace rt {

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
    bool takesPointer = true;  // takes pointer hits
    // The least size (canvas units) of the area that takes the pointer, centred on the
    // object's rectangle: a small picture can have a thumb-sized hit area. Zero on an axis
    // keeps the picture's own extent there.
    Vec2 hitSize{0, 0};
    // The hit area for a layout rectangle r at the canvas's pixel scale (before the
    // picture's own shape is asked, see hitTest).
    Rect hitArea(Rect r, float scale) const;
    // Every setter of what is drawn marks the frame to be drawn again.
    Color color() const { return color_; }
    void setColor(Color c);
    // Multiplied into color when drawn; a control sets it on its target graphic
    // (hover, pressed and disabled tints) so the scene-set colour is kept.
    Color tint() const { return tint_; }
    void setTint(Color c);
    Color drawColor() const { return color_ * tint_; }
    virtual void draw(Canvas& canvas) = 0;
    // Whether a point falls on this graphic (its rectangle by default). The point is in
    // layout pixels: the UI event system undoes animation offsets, scale and rotation first.
    virtual bool hitTest(Vec2 screenPoint) const;
    void onEnabled() override;
    void onDisabled() override;

protected:
    // The scene fields every graphic has.
    template <class T>
    static void reflectVisual(ClassBuilder<T>& b);
    // Stores v and marks the frame when it differs.
    template <class V>
    void change(V& stored, V v) {
        if (stored == v) return;
        stored = std::move(v);
        markDirty();
    }

private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
};

// An image: a sprite (or none: draws nothing) stretched over its rectangle.
class Image : public Visual {
    RT_COMPONENT(Image)
public:
    SpritePtr sprite() const { return sprite_; }
    void setSprite(SpritePtr s);
    bool keepAspect() const { return keepAspect_; }
    void setKeepAspect(bool on) { change(keepAspect_, on); }
    void onCreate() override;  // starts decoding the scene-set sprite on a worker thread
    void draw(Canvas& canvas) override;
    bool hitTest(Vec2 screenPoint) const override;
    static void reflect(ClassBuilder<Image>& b);

private:
    SpritePtr sprite_;
    bool keepAspect_ = false;
};

// A visible highlight around the shape of the Image on the same object; off when disabled.
class Outline : public Component {
    RT_COMPONENT(Outline)
public:
    Color color() const { return color_; }
    void setColor(Color c);
    float thickness() const { return thickness_; }
    void setThickness(float t);
    void onEnabled() override;
    void onDisabled() override;
    static void reflect(ClassBuilder<Outline>& b);

private:
    Color color_{1.0f, 0.85f, 0.2f, 1.0f};
    float thickness_ = 6;
};

// A solid rectangle (backgrounds of dialogs, the flash); draws nothing at alpha 0.
class Panel : public Visual {
    RT_COMPONENT(Panel)
public:
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float r) { change(cornerRadius_, r); }
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<Panel>& b);

private:
    float cornerRadius_ = 0;
};

// A simple vector shape filling its rectangle: a disc, a check mark, a down arrow, a cross
// (check marks of toggles, dropdown arrows, close buttons).
class Shape : public Visual {
    RT_COMPONENT(Shape)
public:
    using Kind = ShapeKind;  // the canvas's shapes
    Kind kind() const { return kind_; }
    void setKind(Kind k) { change(kind_, k); }
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<Shape>& b);

private:
    Kind kind_ = Kind::Circle;
};

// In scene files: "Circle", "Check", "ArrowDown", "Cross" (or the number).
template <>
struct FieldTraits<Shape::Kind> {
    static void read(Shape::Kind& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const Shape::Kind& v);
};

}  // namespace rt
