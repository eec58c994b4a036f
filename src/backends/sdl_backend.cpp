/*
 * Redraws the world through an SDL renderer only when something has changed, and copies finished
 * pixels out. setRenderer comes first, as the canvas is built on the renderer it is given; without
 * one, size is zero and draw does nothing. A frame is skipped when the world is not dirty, no
 * redraw is forced and the signature matches the last drawn one.
 */
#include "sdl_backend.h"

#include <chrono>
#include <cstring>

#include "rt/log.h"
#include "rt/world.h"

namespace rt {

SdlBackend::~SdlBackend() {
    // The canvas is built on the renderer, so it goes first, while the renderer still exists.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlBackend::setRenderer(SDL_Renderer* r) {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = r;
    if (r) canvas_ = std::make_unique<SdlCanvas>(r);
    forceRedraw_ = true;
}

double SdlBackend::clock() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Size SdlBackend::size() const { return canvas_ ? canvas_->size() : Size{}; }

void SdlBackend::draw(World& world) {
    drewThisFrame_ = false;
    if (!canvas_) return;
    uint64_t signature = drawSignature(world);
    if (!world.dirty() && !forceRedraw_ && signature == lastSignature_) return;   // the last frame still stands
    lastSignature_ = signature;
    canvas_->beginFrame();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    drawWorld(world, *canvas_);
    Sprite::frameDrawn();
    world.clearDirty();
    forceRedraw_ = false;
    drewThisFrame_ = true;
    ++framesDrawn_;
}

PixelBuffer SdlBackend::readPixels(int x, int y, int w, int h) {
    PixelBuffer out;
    out.channels = 3;
    Size s = size();
    // Cut to the screen: x = -5 with w = 20 gives columns 0 to 15, so the result is 15 wide and
    // callers must go by its own width and height.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(s.w, x + w), y1 = std::min(s.h, y + h);
    if (x1 <= x0 || y1 <= y0 || !renderer_) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.data.resize(out.stride() * out.height);
    SDL_Rect r{x0, y0, out.width, out.height};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, out.data.data(), int(out.stride())) != 0)
        log("Screen: cannot read the frame back: ", SDL_GetError());
    return out;
}

}  // namespace rt
