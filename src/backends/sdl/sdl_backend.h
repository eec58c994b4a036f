#pragma once
// What the window and headless backends share: the renderer, the canvas on it, drawing a
// frame only when the world changed, reading the drawn frame back, audio and the clock.
#include <SDL.h>

#include <memory>

#include "rt/backend.h"
#include "rt/redraw.h"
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
    long long framesDrawn() const override { return framesDrawn_; }
    RedrawCounts redrawCounts() const override { return counts_; }
    // Draws the next frame even when the world says nothing changed.
    void forceRedraw() { forceRedraw_ = true; }
    // false: every drawn frame is painted whole (the measure the partial one is checked against).
    void setPartialRedraw(bool on) { partial_ = on; }

protected:
    void setRenderer(SDL_Renderer* r);
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<Audio> audio_;
    bool drewThisFrame_ = false;
    bool forceRedraw_ = true;
    long long framesDrawn_ = 0;
    uint64_t lastSignature_ = 0;
    // What the last drawn frame painted: the whole screen, or only these regions.
    bool paintedWhole_ = false;
    std::vector<PixelBox> painted_;

private:
    void paint(const DrawCall& call);
    bool partial_ = true;
    DrawList shown_, next_;  // the calls on the screen, and the frame being drawn
    std::vector<PixelBox> redo_;  // calls drawn provisionally, painted again next frame
    Size shownSize_{};
    RedrawCounts counts_;
};

}  // namespace rt
