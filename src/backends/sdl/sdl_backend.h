#pragma once
// What the window and headless backends share: the renderer, the canvas on it and the frame
// painter driving it, reading the drawn frame back, audio and the clock.
#include <SDL.h>

#include <memory>

#include "rt/backend.h"
#include "rt/frame_painter.h"
#include "sdl_canvas.h"

namespace rt {

// The pixels of a drawn surface as RGB (the rectangle clipped to it).
PixelBuffer readSurface(SDL_Surface* surface, int x, int y, int w, int h);

class SdlBackend : public Backend {
public:
    ~SdlBackend() override;
    void draw(World& world) override;
    Audio& audio() override { return *audio_; }
    double clock() const override;
    Size size() const override;
    PixelBuffer readBack(int x, int y, int w, int h) override;
    long long framesDrawn() const override { return painter_.framesDrawn(); }
    RedrawCounts redrawCounts() const override { return painter_.counts(); }
    bool redrawPending() const override { return painter_.pending(); }
    // Draws the next frame even when the world says nothing changed.
    void forceRedraw() { painter_.forceRedraw(); }
    // false: every drawn frame is painted whole (the measure the partial one is checked against).
    void setPartialRedraw(bool on) { painter_.setPartial(on); }

protected:
    void setRenderer(SDL_Renderer* r);
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<Audio> audio_;
    FramePainter painter_;
};

}  // namespace rt
