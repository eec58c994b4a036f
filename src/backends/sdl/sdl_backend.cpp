/*
 * Owns an SDL renderer with the canvas and frame painter on top of it, and copies drawn pixels
 * back out as RGB. setRenderer installs a renderer and builds the canvas for it; draw then hands
 * the world and that canvas to the painter, and without a canvas it does nothing. Read-back has
 * two routes: readBack asks the renderer, readSurface takes the pixels straight from a surface in
 * memory, and both clip the rectangle first.
 */
#include "sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "rt/log.h"
#include "rt/world.h"

namespace rt {

// The canvas goes first: its destructor destroys textures, which SDL would already have freed
// along with their renderer.
SdlBackend::~SdlBackend() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Takes ownership of r; null leaves the backend without a canvas. The old canvas is dropped before
// its renderer, as in the destructor, and the forced redraw is needed because the new target holds
// nothing of earlier frames.
void SdlBackend::setRenderer(SDL_Renderer* r) {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = r;
    if (r) canvas_ = std::make_unique<SdlCanvas>(r);
    painter_.forceRedraw();
}

double SdlBackend::clock() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Size SdlBackend::size() const { return canvas_ ? canvas_->size() : Size{}; }

void SdlBackend::draw(World& world) {
    if (canvas_) painter_.paint(world, *canvas_);
}

PixelBuffer readSurface(SDL_Surface* surface, int x, int y, int w, int h) {
    PixelBuffer out;
    out.channels = 3;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // Clipping example: x = -5 with w = 20 gives columns 0 to 14, so the result is 15 wide, not
    // 20.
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
            // Pixel 0x00112233 swaps to 0x33221100 and shifts to 0x00332211, which lies in memory
            // as 11 22 33 on a little-endian machine.
            uint32_t a = __builtin_bswap32(src[i]) >> 8, b = __builtin_bswap32(src[i + 1]) >> 8;
            uint32_t c = __builtin_bswap32(src[i + 2]) >> 8, d = __builtin_bswap32(src[i + 3]) >> 8;
            // Word 0 holds a and b's red, word 1 the rest of b and c's red and green, word 2 c's
            // blue and d.
            uint32_t w3[3] = {a | (b << 24), (b >> 8) | (c << 16), (c >> 16) | (d << 8)};
            std::memcpy(dst, w3, 12);
        }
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
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, out.data.data(), int(out.stride())) != 0)
        log("Screen: cannot read the frame back: ", SDL_GetError());
    return out;
}

}  // namespace rt
