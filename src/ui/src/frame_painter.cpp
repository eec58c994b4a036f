#include "rt/frame_painter.h"

#include <algorithm>

#include "rt/world.h"

namespace rt {

void FramePainter::replayOne(const DrawCall& call, PaintSurface& surface) {
    replay(call, surface);
    if (surface.takeProvisional()) redo_.push_back(call.box);
}

// Calls outside the changed regions still run dry, so the canvas's caches end every frame as a
// whole redraw would leave them and both ways paint the same pixels.
void FramePainter::paint(World& world, PaintSurface& surface) {
    drew_ = false;
    paintedWhole_ = false;
    painted_.clear();
    if (world.drawVersion() == paintedVersion_ && !force_ && redo_.empty()) return;  // the last frame still stands
    surface.beginFrame();
    Size screen = surface.size();
    next_.clear();
    DrawRecorder recorder(screen, next_);
    drawWorld(world, recorder);
    bool whole = force_ || !partial_ || screen != shownSize_;
    std::vector<PixelBox> regions;
    if (!whole) regions = changedRegions(shown_, next_, screen, redo_, whole);
    redo_.clear();
    if (whole) {
        surface.clearScreen();
        for (const DrawCall& c : next_)
            if (!c.box.empty()) replayOne(c, surface);
    } else if (!regions.empty()) {
        surface.clearBoxes(regions);
        for (const DrawCall& c : next_) {
            if (c.box.empty()) continue;
            bool reached = false;
            for (const PixelBox& r : regions) {
                if (!r.overlaps(c.box)) continue;
                reached = true;
                surface.pushClip({float(r.x0), float(r.y0), float(r.x1 - r.x0), float(r.y1 - r.y0)});
                replayOne(c, surface);
                surface.popClip();
            }
            if (!reached) {
                surface.setDry(true);
                replayOne(c, surface);
                surface.setDry(false);
            }
        }
    } else {
        // Nothing on the screen changed: the caches still see the frame.
        surface.setDry(true);
        for (const DrawCall& c : next_)
            if (!c.box.empty()) replayOne(c, surface);
        surface.setDry(false);
    }
    std::swap(shown_, next_);
    shownSize_ = screen;
    Sprite::frameDrawn();
    paintedVersion_ = world.drawVersion();  // what the draw itself changed is in this frame
    force_ = false;
    if (!whole && regions.empty()) return;
    paintedWhole_ = whole;
    if (whole) {
        ++counts_.whole;
    } else {
        ++counts_.partial;
        long long area = 0;
        for (const PixelBox& r : regions) area += r.area();
        counts_.partialShare += double(area) / double(std::max(1, screen.w * screen.h));
    }
    painted_ = std::move(regions);
    drew_ = true;
    ++framesDrawn_;
}

}  // namespace rt
