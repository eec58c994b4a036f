#pragma once
// Things drawn on the canvas. Drawing walks the tree in pre-order; a Graphic draws when its
// object is active in the hierarchy and the component is enabled.
#include "rt/event.h"
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace rt {

class Canvas;   // the drawing surface (presentation layer)

struct PointerEventData {
    Vec2 position;        // screen pixels, now
    Vec2 pressPosition;   // screen pixels, where the press began
};

// Implemented by components that take pointer events (controls, link labels).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;    // takes pointer hits
    virtual void draw(Canvas& canvas) = 0;
    // Whether a screen point falls on this graphic (its rectangle by default).
    virtual bool hitTest(Vec2 screenPoint) const;
    void setColor(Color c);
    void onEnable() override;
    void onDisable() override;
};

// An image: a sprite (or none: draws nothing) stretched over its rectangle.
class Image : public Graphic {
    RT_COMPONENT(Image)
public:
    SpritePtr sprite() const { return sprite_; }
    void setSprite(SpritePtr s);
    bool preserveAspect = false;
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
    void onEnable() override;
    void onDisable() override;
    static void reflect(ClassBuilder<Outline>& b);
};

// A solid rectangle (backgrounds of dialogs, the flash); draws nothing at alpha 0.
class Panel : public Graphic {
    RT_COMPONENT(Panel)
public:
    float cornerRadius = 0;
    void draw(Canvas& canvas) override;
    static void reflect(ClassBuilder<Panel>& b);
};

}  // namespace rt
