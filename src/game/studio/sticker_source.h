#pragma once
// A sticker on the studio's tray: dragged off it, it becomes a sticker of the picture where
// it is let go (dropped back on the tray or on the bin, it is not placed); a tap puts one in
// the middle of the picture.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/visual.h"

namespace game {

class Studio;

class StickerSource : public rt::Component, public rt::PointerHandler {
    RT_COMPONENT(StickerSource)
public:
    int kind = 1;
    rt::Ref<Studio> studio;

    void pointerPressed(const rt::PointerInfo& e) override;
    void pointerDragged(const rt::PointerInfo& e) override;
    void pointerReleased(const rt::PointerInfo& e) override;

    static void reflect(rt::ClassBuilder<StickerSource>& b);

private:
    bool dragging_ = false;
};

}  // namespace game
