#pragma once
// The presentation backend under the engine: it polls the platform's input, draws the world,
// presents the frame, plays sound and keeps the clock. backends/ implements it (a window, or
// memory for headless runs); nothing above it sees the library it uses.
#include <memory>
#include <string>

#include "rt/audio.h"
#include "rt/geometry.h"
#include "rt/input.h"
#include "rt/screen.h"

namespace rt {

class World;
class Canvas;

class Backend : public Screen {
public:
    // Moves platform events into the input queues; sets quit when the window was closed; a lost
    // focus or a move to the background becomes Input::pushLeftForeground().
    virtual void pollEvents(Input& input, bool& quit) = 0;
    // Draws the world's tree (pre-order) into the back buffer.
    virtual void draw(World& world) = 0;
    virtual void present() = 0;
    virtual Audio& audio() = 0;
    // Seconds on a monotonic clock.
    virtual double clock() const = 0;
    // Sleeps until the deadline (clock seconds) or until an input event arrives; true: an
    // event arrived (it stays queued for pollEvents).
    virtual bool waitUntil(double deadline) = 0;
    virtual bool headless() const = 0;
    // The window is hidden or minimised: draw and present paint nothing until it is shown.
    virtual bool hidden() const { return false; }
    // The next draw has work even if the world does not change (a provisional call to improve).
    virtual bool redrawPending() const { return false; }
    // Frames actually drawn (not skipped as unchanged), for tests and benchmarks.
    virtual long long framesDrawn() const { return 0; }
    // Of those, how many were painted whole and how many only where they changed, and the
    // share of the screen those regions covered, summed over the frames.
    struct RedrawCounts {
        long long whole = 0, partial = 0;
        double partialShare = 0;
    };
    virtual RedrawCounts redrawCounts() const { return {}; }
};

}  // namespace rt
