#pragma once
// The platform under the runtime: a window (SDL2) or memory (headless), with the same
// drawing code. SDL types stay inside the backend files.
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
    // Moves platform events into the input queues; sets quit when the window was closed.
    virtual void pollEvents(Input& input, bool& quit) = 0;
    // Draws the world's tree (pre-order) into the back buffer.
    virtual void draw(World& world) = 0;
    virtual void present() = 0;
    virtual Audio& audio() = 0;
    // Seconds on a monotonic clock.
    virtual double clock() const = 0;
    // Sleeps until the deadline (clock seconds) or until an input event arrives.
    virtual void waitUntil(double deadline) = 0;
    virtual bool headless() const = 0;
    // Frames actually drawn (not skipped as unchanged), for tests and benchmarks.
    virtual long long framesDrawn() const { return 0; }
};

struct BackendOptions {
    Size size{1920, 1080};       // headless: the screen; window: the initial window size
    bool fullscreen = false;
    std::string title = "Dress-up";
};

std::unique_ptr<Backend> makeHeadlessBackend(const BackendOptions& options);
// The window: SDL's software renderer when there is no GPU device or OpenGL is forced to
// software (LIBGL_ALWAYS_SOFTWARE), or when the accelerated renderer's OpenGL turns out to be
// a software rasterizer; the accelerated renderer on a GPU. DRESSUP_RENDERER=software or
// =accelerated decides instead.
std::unique_ptr<Backend> makeWindowBackend(const BackendOptions& options);

// Whether an OpenGL GL_RENDERER string names a software rasterizer (Mesa's llvmpipe, softpipe
// and swrast, the classic "Software Rasterizer", OpenSWR, Windows' basic render driver).
bool isSoftwareGlRenderer(const std::string& glRenderer);

}  // namespace rt
