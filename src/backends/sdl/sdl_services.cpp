// What the SDL backend provides to the layers above it: font metrics from SDL_ttf and the
// general PNG decoder from SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "fonts.h"
#include "rt/errors.h"
#include "rt/fonts.h"
#include "rt/screen.h"
#include "rt/sdl_backends.h"

namespace rt {

namespace {

class SdlFontMetrics : public FontMetrics {
public:
    // A missing font or a failed measurement gives nullopt, so a caller can tell "no answer" from
    // a width of zero.
    std::optional<float> width(const FontStyle& s, std::string_view text) override {
        TTF_Font* f = fonts::getFor(s, text);
        if (!f) return std::nullopt;
        int w = 0, h = 0;
        // TTF_SizeUTF8 needs a terminating zero, which a string_view does not promise.
        std::string t(text);
        if (TTF_SizeUTF8(f, t.c_str(), &w, &h) != 0) return std::nullopt;
        return float(w);
    }
    std::optional<float> lineSkip(const FontStyle& s) override {
        TTF_Font* f = fonts::get(s);
        if (!f) return std::nullopt;
        // A font can report a line skip smaller than its height; taking the larger keeps lines
        // from overlapping.
        return float(std::max(TTF_FontLineSkip(f), TTF_FontHeight(f)));
    }
    std::optional<float> ascent(const FontStyle& s) override {
        TTF_Font* f = fonts::get(s);
        if (!f) return std::nullopt;
        return float(TTF_FontAscent(f));
    }
};

PixelBuffer decodeWithSdl(const uint8_t* data, size_t size) {
    static std::once_flag init;
    std::call_once(init, [] { IMG_Init(IMG_INIT_PNG); });
    if (!data || size < 8) throw Error("PNG decode: no data");
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) throw Error(std::string("PNG decode: ") + SDL_GetError());
    // The 1 hands rw to SDL_image, which closes it on failure too, so it is not freed here.
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!s) throw Error(std::string("PNG decode: ") + IMG_GetError());
    // Four channels come out if the format has alpha, a colour key is set or a palette entry is
    // not fully opaque, else three.
    bool alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format) || SDL_HasColorKey(s);
    if (!alpha && s->format->palette) {
        for (int i = 0; i < s->format->palette->ncolors; ++i)
            if (s->format->palette->colors[i].a != 255) {
                alpha = true;
                break;
            }
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!conv) throw Error(std::string("PNG decode: ") + SDL_GetError());
    PixelBuffer out;
    out.width = conv->w;
    out.height = conv->h;
    out.channels = alpha ? 4 : 3;
    out.data.resize(out.stride() * size_t(out.height));
    SDL_LockSurface(conv);
    // Copied row by row because SDL may pad rows: 5 RGB pixels take 15 bytes, but a pitch aligned
    // to four is 16.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.data.data() + y * out.stride(), static_cast<uint8_t*>(conv->pixels) + size_t(y) * conv->pitch,
                    out.stride());
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

}  // namespace

void installSdlServices() {
    // Static because setFontMetrics is given its address, which has to outlive this call.
    static SdlFontMetrics metrics;
    setFontMetrics(&metrics);
    png::setGeneralDecoder(&decodeWithSdl);
}

}  // namespace rt
