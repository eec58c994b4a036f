#pragma once
// The redraw policy every backend drives: a frame is recorded, compared with the one on the
// screen, and only the regions where they differ are cleared and painted (see redraw.h).
// - paint() may be called every frame; it paints nothing while the world says nothing changed
//   and the last frame left nothing provisional.
// - The backend's canvas implements PaintSurface: the drawing calls plus clearing and a dry
//   mode; the painter never sees the library under it.
#include <vector>

#include "rt/backend.h"
#include "rt/canvas.h"
#include "rt/redraw.h"

namespace rt {

class World;

// What the painter needs of a backend's canvas beyond drawing.
class PaintSurface : public Canvas {
public:
    // Once per painted frame, before any call.
    virtual void beginFrame() = 0;
    // The whole screen, or these screen boxes, to opaque black.
    virtual void clearScreen() = 0;
    virtual void clearBoxes(const std::vector<PixelBox>& boxes) = 0;
    // While on, calls update the canvas's caches as a draw would but paint nothing.
    virtual void setDry(bool on) = 0;
    // Whether a call since the last ask was drawn in a way its next draw may improve on;
    // the painter paints such a call again next frame.
    virtual bool takeProvisional() = 0;
};

class FramePainter {
public:
    // Paints the world's frame on `surface` if anything changed since the last one.
    void paint(World& world, PaintSurface& surface);
    // The next paint covers the whole screen even when nothing changed (a lost back buffer,
    // a new target).
    void forceRedraw() { force_ = true; }
    // false: every painted frame is painted whole (the measure the partial one is checked
    // against).
    void setPartial(bool on) { partial_ = on; }

    // What the last paint() did: nothing, the whole screen, or only painted().
    bool drewThisFrame() const { return drew_; }
    bool paintedWhole() const { return paintedWhole_; }
    const std::vector<PixelBox>& painted() const { return painted_; }
    long long framesDrawn() const { return framesDrawn_; }
    // The next paint() has work even if the world does not change.
    bool pending() const { return force_ || !redo_.empty(); }
    Backend::RedrawCounts counts() const { return counts_; }

private:
    void replayOne(const DrawCall& call, PaintSurface& surface);
    bool partial_ = true;
    bool force_ = true;
    bool drew_ = false;
    bool paintedWhole_ = false;
    std::vector<PixelBox> painted_;
    long long framesDrawn_ = 0;
    uint64_t paintedVersion_ = 0;  // the world's draw version when it was last painted
    DrawList shown_, next_;  // the calls on the screen, and the frame being drawn
    std::vector<PixelBox> redo_;  // calls drawn provisionally, painted again next frame
    Size shownSize_{};
    Backend::RedrawCounts counts_;
};

}  // namespace rt
