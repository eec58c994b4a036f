/*
 * Turns a world into pixels on an SDL renderer, repainting as little as it can, and reads pixels
 * back. A derived backend hands over its renderer through setRenderer, which builds the canvas on
 * it; without a canvas, draw paints nothing. Each draw records the world's calls into next_,
 * compares them with shown_, the calls behind the picture on the screen, paints the difference
 * through the canvas and swaps the two lists. redo_ carries boxes over to the next draw, and
 * forceRedraw_ makes that draw a whole one.
 */
#include "sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "rt/log.h"
#include "rt/world.h"

namespace rt {

SdlBackend::~SdlBackend() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Takes ownership of r. The canvas goes before the renderer it draws through, and null leaves
// neither, which lets a backend drop the renderer before freeing the surface under it.
void SdlBackend::setRenderer(SDL_Renderer* r) {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = r;
    if (r) canvas_ = std::make_unique<SdlCanvas>(r);
    forceRedraw_ = true;
}

// Seconds from a steady clock with an arbitrary start: only differences between two readings mean
// anything.
double SdlBackend::clock() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Size SdlBackend::size() const { return canvas_ ? canvas_->size() : Size{}; }

void SdlBackend::paint(const DrawCall& call) {
    replay(call, *canvas_);
    // A provisional result queues the call's box, so the next draw cannot be skipped and compares
    // with that box in hand.
    if (canvas_->takeProvisional()) redo_.push_back(call.box);
}

// The frame is written down first, then compared with the one on the screen: only the regions
// where they differ are cleared and painted (every call reaching into one, clipped to it),
// unless most of the screen changed. Calls outside them still run dry, so the canvas's caches
// end every frame as a whole redraw would leave them and both ways paint the same pixels.
void SdlBackend::draw(World& world) {
    // Reset ahead of the early returns, so a skipped frame reports nothing painted.
    drewThisFrame_ = false;
    paintedWhole_ = false;
    painted_.clear();
    if (!canvas_) return;
    uint64_t signature = drawSignature(world);
    if (!world.dirty() && !forceRedraw_ && redo_.empty() && signature == lastSignature_)
        return;  // the last frame still stands
    lastSignature_ = signature;
    canvas_->beginFrame();
    Size screen = canvas_->size();
    next_.clear();
    DrawRecorder recorder(screen, next_);
    drawWorld(world, recorder);
    bool whole = forceRedraw_ || !partial_ || screen != shownSize_;
    std::vector<PixelBox> regions;
    if (!whole) regions = changedRegions(shown_, next_, screen, redo_, whole);
    // Cleared after the comparison has used it and before painting, because paint adds the boxes
    // for the next frame.
    redo_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // A clip left set would cut the region fills below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (whole) {
        SDL_RenderClear(renderer_);
        for (const DrawCall& c : next_)
            if (!c.box.empty()) paint(c);
    } else if (!regions.empty()) {
        for (const PixelBox& r : regions) {
            SDL_Rect q{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_RenderFillRect(renderer_, &q);
        }
        // Calls are the outer loop, so the recorded stacking order holds inside each region; a
        // call reaching two regions is painted twice, clipped differently.
        for (const DrawCall& c : next_) {
            if (c.box.empty()) continue;
            bool reached = false;
            for (const PixelBox& r : regions) {
                if (!r.overlaps(c.box)) continue;
                reached = true;
                canvas_->pushClip({float(r.x0), float(r.y0), float(r.x1 - r.x0), float(r.y1 - r.y0)});
                paint(c);
                canvas_->popClip();
            }
            if (!reached) {
                canvas_->setDry(true);
                paint(c);
                canvas_->setDry(false);
            }
        }
    } else {
        // Nothing on the screen changed: the caches still see the frame.
        canvas_->setDry(true);
        for (const DrawCall& c : next_)
            if (!c.box.empty()) paint(c);
        canvas_->setDry(false);
    }
    std::swap(shown_, next_);
    shownSize_ = screen;
    Sprite::frameDrawn();
    world.clearDirty();
    forceRedraw_ = false;
    // An unchanged picture still updates the state above, but is not counted as drawn.
    if (!whole && regions.empty()) return;
    paintedWhole_ = whole;
    if (whole) {
        ++counts_.whole;
    } else {
        ++counts_.partial;
        long long area = 0;
        for (const PixelBox& r : regions) area += r.area();
        // A running sum of screen shares: one 192 x 108 region on 1920 x 1080 adds 0.01. Divide by
        // counts_.partial for the mean.
        counts_.partialShare += double(area) / double(std::max(1, screen.w * screen.h));
    }
    painted_ = std::move(regions);
    drewThisFrame_ = true;
    ++framesDrawn_;
}

PixelBuffer readSurface(SDL_Surface* surface, int x, int y, int w, int h) {
    PixelBuffer out;
    out.channels = 3;
    // The request is cut to the surface, so the result can be smaller: x = -5 with w = 20 gives
    // columns 0 to 14.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(surface->w, x + w), y1 = std::min(surface->h, y + h);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.data.resize(out.stride() * out.height);
    bool xrgb = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000u &&
                surface->format->Gmask == 0xFF00u && surface->format->Bmask == 0xFFu;
    SDL_LockSurface(surface);
    if (!xrgb) {
        SDL_Rect r{x0, y0, out.width, out.height};
        const uint8_t* at = static_cast<const uint8_t*>(surface->pixels) + size_t(y0) * surface->pitch +
                            size_t(x0) * surface->format->BytesPerPixel;
        if (SDL_ConvertPixels(r.w, r.h, surface->format->format, at, surface->pitch, SDL_PIXELFORMAT_RGB24,
                              out.data.data(), int(out.stride())) != 0)
            log("Screen: cannot read the frame back: ", SDL_GetError());
        SDL_UnlockSurface(surface);
        return out;
    }
    // 0x00RRGGBB words to R, G, B bytes, four pixels (three words out) at a time: a byte swap
    // puts each pixel's bytes in order.
    for (int yy = y0; yy < y1; ++yy) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                size_t(yy) * surface->pitch) +
                              x0;
        uint8_t* dst = out.data.data() + size_t(yy - y0) * out.stride();
        int n = out.width, i = 0;
        for (; i + 4 <= n; i += 4, dst += 12) {
            uint32_t a = __builtin_bswap32(src[i]) >> 8, b = __builtin_bswap32(src[i + 1]) >> 8;
            uint32_t c = __builtin_bswap32(src[i + 2]) >> 8, d = __builtin_bswap32(src[i + 3]) >> 8;
            // On a little-endian machine 0x00112233 becomes 0x00332211, stored as 11 22 33 00. The
            // words then hold R0 G0 B0 R1, G1 B1 R2 G2 and B2 R3 G3 B3.
            uint32_t w3[3] = {a | (b << 24), (b >> 8) | (c << 16), (c >> 16) | (d << 8)};
            std::memcpy(dst, w3, 12);
        }
        // The last one to three pixels of a row: a width of 10 leaves two.
        for (; i < n; ++i, dst += 3) {
            uint32_t p = src[i];
            dst[0] = uint8_t(p >> 16);
            dst[1] = uint8_t(p >> 8);
            dst[2] = uint8_t(p);
        }
    }
    SDL_UnlockSurface(surface);
    return out;
}

PixelBuffer SdlBackend::readBack(int x, int y, int w, int h) {
    PixelBuffer out;
    out.channels = 3;
    Size s = size();
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(s.w, x + w), y1 = std::min(s.h, y + h);
    if (x1 <= x0 || y1 <= y0 || !renderer_) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.data.resize(out.stride() * out.height);
    SDL_Rect r{x0, y0, out.width, out.height};
    // A failed read is only logged; the caller still gets a buffer of the full clipped size.
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, out.data.data(), int(out.stride())) != 0)
        log("Screen: cannot read the frame back: ", SDL_GetError());
    return out;
}

}  // namespace rt
