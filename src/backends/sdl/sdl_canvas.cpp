/*
 * Draws sprites, rectangles, shapes, outlines and text through an SDL renderer, or with its own
 * blits straight into a software surface when setSoftwareTarget has given one. Each draw call
 * finds or makes a cached image and passes it to blit, which applies the current transform, tint
 * and alpha. Sprites are cached by address, with a full-size image and copies at drawn sizes;
 * masks and text are cached by a string key. beginFrame must open each frame: it advances the
 * frame count that stamps cache use, resets the clip stack and the clearing colour, and now and
 * then throws out what has gone unused. The destructor destroys textures, so the renderer has to
 * outlive the canvas.
 */
#include "sdl_canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "distance_field.h"
#include "fonts.h"
#include "resample.h"
#include "rt/log.h"

namespace rt {

namespace {

// Rounds to the nearest step after clamping, so 0.5 gives 128 and values outside 0 to 1 are legal
// input; the mask generators rely on that for coverage below 0 or above 1.
uint8_t to8(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Distance from point p to the segment a-b: t is where p projects onto the line, clamped so that
// points past an end measure to that end. The two ends must differ, or the division is by zero.
float segDist(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    float dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

// The smallest rectangle [x0, x1) x [y0, y1) holding every pixel with alpha, grown by one
// pixel on each side (inside the image); alphaAt(x, y) reads a pixel's alpha. An image with no
// alpha at all gives a single pixel.
template <class AlphaAt>
void alphaBounds(int w, int h, AlphaAt alphaAt, int& x0, int& y0, int& x1, int& y1) {
    // Starts inside out, so an image without alpha leaves x1 <= x0 and is caught after the loop.
    // With alpha in columns 3 to 5 of a 10 pixel row the bounds become [3, 6), then [2, 7) with
    // the border.
    x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        int l = 0;
        while (l < w && !alphaAt(l, y)) ++l;
        if (l == w) continue;
        int r = w - 1;
        while (r > l && !alphaAt(r, y)) --r;
        x0 = std::min(x0, l);
        x1 = std::max(x1, r + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 <= x0 || y1 <= y0) {
        x0 = y0 = 0;
        x1 = y1 = 1;
        return;
    }
    // The extra pixel gives linear filtering a transparent neighbour to fade the edge into;
    // without it a scaled sprite would end in a hard cut.
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(w, x1 + 1), y1 = std::min(h, y1 + 1);
}

// The part of the pixels that is not transparent, with a pixel around it (all of an RGB image).
void pixelBounds(const PixelBuffer& p, int& x0, int& y0, int& x1, int& y1) {
    x0 = 0, y0 = 0, x1 = p.width, y1 = p.height;
    if (p.channels != 4) return;
    const uint8_t* d = p.data.data();
    size_t stride = p.stride();
    alphaBounds(
        p.width, p.height, [&](int x, int y) { return d[size_t(y) * stride + size_t(x) * 4 + 3] != 0; }, x0, y0, x1,
        y1);
}

// One row of RGB or RGBA pixels as ARGB words; `all` keeps the AND of the RGBA words, so an
// image whose every alpha stays 0xFF is known to be opaque.
void argbRow(const uint8_t* d, int w, int channels, uint32_t* o, uint32_t& all) {
    if (channels == 4) {
        // RGBA bytes read as a little-endian word are ABGR: swap R and B.
        for (int i = 0; i < w; ++i) {
            uint32_t v;
            std::memcpy(&v, d + size_t(i) * 4, 4);
            // Alpha is the top byte of the word, so one pixel with a lower alpha clears bits there
            // for good; the caller tests the top byte after the last row.
            all &= v;
            // Bytes 11 22 33 FF read as 0xFF332211: alpha and green stay, 11 moves up and 33 moves
            // down, giving 0xFF112233.
            o[i] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        }
    } else {
        for (int i = 0; i < w; ++i, d += 3) o[i] = 0xFF000000u | (uint32_t(d[0]) << 16) | (uint32_t(d[1]) << 8) | d[2];
    }
}
}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : r_(renderer) {
    uint32_t px = 0xFFFFFFFFu;
    // A single white pixel that fillRect stretches and tints for rectangles that are turned or
    // mirrored.
    white_ = makeTexture(&px, 1, 1, true);
}

namespace {
// Canvases with a software target alive: the finisher stays while any is.
int finishingCanvases = 0;
}  // namespace

// A canvas counts once towards finishingCanvases however often this is called, and setting an
// empty target later does not give the count back; the destructor does. The finisher is shared by
// all sprites, so it is installed by the first such canvas and removed with the last.
void SdlCanvas::setSoftwareTarget(std::function<SDL_Surface*()> target) {
    softTarget_ = std::move(target);
    if (softTarget_ && !finishing_) {
        finishing_ = true;
        if (finishingCanvases++ == 0)
            Sprite::setFinisher([](const PixelBuffer& p) -> std::shared_ptr<void> { return makeSoftSprite(p); });
    }
}

SdlCanvas::~SdlCanvas() {
    if (finishing_ && --finishingCanvases == 0) Sprite::setFinisher({});
    for (auto& [k, s] : sprites_) {
        // Sprites can outlive the canvas, so those still alive are told that their texture is
        // gone.
        if (auto live = s.sprite.lock()) live->textureDropped();
        SDL_DestroyTexture(s.t.tex);
        for (auto& t : s.scaled) SDL_DestroyTexture(t.tex);
    }
    for (auto& [k, t] : cache_) SDL_DestroyTexture(t.tex);
    SDL_DestroyTexture(white_.tex);
}

// The size of what is being drawn to: the render target texture when one is set, otherwise the
// renderer's output.
Size SdlCanvas::size() const {
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(r_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(r_, &w, &h);
    return {w, h};
}

void SdlCanvas::beginFrame() {
    ++frame_;
    clips_.clear();  // a draw that failed between pushClip and popClip leaves nothing behind
    SDL_RenderSetClipRect(r_, nullptr);
    // The state clearing paints with.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    // The sweep below runs on one frame in 24, so the ages it tests are exceeded by up to 23
    // frames before anything goes.
    if (frame_ % 24 != 0) return;
    // Textures go once they have not been drawn for a while (in drawn frames: a screen that
    // stands still keeps everything): full-size textures and the copies at the sizes a sprite
    // was last drawn at after ten seconds, older copies (an animated scale's steps) after one,
    // so that what stays is about the working set of the last scenes seen. A page or scene
    // the player comes back to within seconds then needs no decode and resample again.
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        SpriteTex& e = it->second;
        auto live = e.sprite.lock();
        if (!live) {
            SDL_DestroyTexture(e.t.tex);
            for (auto& t : e.scaled) SDL_DestroyTexture(t.tex);
            it = sprites_.erase(it);
            continue;
        }
        // The plain pixels made for scaled or turned draws go a second after the last.
        for (Tex* tx : {&e.t})
            if (tx->soft && tx->soft->hasExpanded() && frame_ - tx->soft->expandedUsed > 24) tx->soft->dropExpanded();
        for (auto& sc : e.scaled)
            if (sc.soft && sc.soft->hasExpanded() && frame_ - sc.soft->expandedUsed > 24) sc.soft->dropExpanded();
        for (auto t = e.scaled.begin(); t != e.scaled.end();) {
            // A copy drawn within 24 frames of the sprite's own last draw counts as current and
            // stays 240 frames. If the sprite was last drawn at frame 1000, a copy used at 990
            // lives past frame 1230, while one used at 900 goes at the first sweep after 924.
            if (frame_ - t->used > (t->used >= e.used - 24 ? 240 : 24)) {
                SDL_DestroyTexture(t->tex);
                t = e.scaled.erase(t);
            } else ++t;
        }
        if (e.t.valid() && frame_ - e.t.used > 240) {
            SDL_DestroyTexture(e.t.tex);
            e.t = {};
        }
        // An entry without images is forgotten, except a failed one: it stays as long as its
        // sprite lives, so a sprite that cannot be decoded is not tried again on each draw.
        if (!e.t.valid() && e.scaled.empty() && !e.failed) {
            live->textureDropped();
            it = sprites_.erase(it);
        } else ++it;
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Masks and text have no owner to outlive, so age alone removes them; they stay longer
        // than sprite textures.
        if (frame_ - it->second.used > 600) {
            SDL_DestroyTexture(it->second.tex);
            it = cache_.erase(it);
        } else ++it;
    }
}

// Makes an SDL texture even when there is a software target; masks, text and the white pixel come
// this way. The rows must be tightly packed (w * 4 bytes). On failure the result has a null tex,
// which callers have to check.
SdlCanvas::Tex SdlCanvas::makeTexture(const uint32_t* argb, int w, int h, bool opaque) {
    Tex t;
    t.w = w;
    t.h = h;
    t.opaque = opaque;
    t.used = frame_;
    t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t.tex) {
        log("Drawing: cannot make a ", w, "x", h, " texture: ", SDL_GetError());
        return t;
    }
    SDL_UpdateTexture(t.tex, nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    return t;
}

// A sprite's pixels (RGBA or RGB) as an ARGB8888 texture of the part that is not transparent,
// converted a band of rows at a time so that no second full-size copy of the pixels is made.
SdlCanvas::Tex SdlCanvas::makeSpriteTexture(const PixelBuffer& p) {
    // With a software target the image stays in memory and no SDL texture is made; pixels that
    // give no image turn into an empty Tex, which baseTexture records as a failure.
    if (softTarget_) {
        auto s = makeSoftSprite(p);
        return s ? fromSoft(*s) : Tex{};
    }
    int x0, y0, x1, y1;
    pixelBounds(p, x0, y0, x1, y1);
    int w = x1 - x0, h = y1 - y0;
    // Converted a band of rows at a time into the texture, or a row at a time into the runs
    // of the image in memory.
    bool soft = bool(softTarget_);
    constexpr int kBand = 32;
    std::vector<uint32_t> argb(size_t(w) * (soft ? 1 : std::min(h, kBand)));
    Tex t;
    std::shared_ptr<soft::Image> im;
    if (soft) im = std::make_shared<soft::Image>(w, h);
    uint32_t all = 0xFFFFFFFFu;
    // An image 70 rows high goes up in bands of 32, 32 and 6 rows; the buffer holds one band and
    // is reused.
    for (int b0 = y0; b0 < y1; b0 += kBand) {
        int rows = std::min(kBand, y1 - b0);
        for (int y = 0; y < rows; ++y) {
            const uint8_t* d = p.data.data() + size_t(b0 + y) * p.stride() + size_t(x0) * p.channels;
            uint32_t* o = argb.data() + (soft ? 0 : size_t(y) * w);
            argbRow(d, w, p.channels, o, all);
            if (soft) im->addRow(o);
        }
        if (soft) continue;
        // Created empty with the first band, since the pixels are not all at hand in one block;
        // each band then fills its own rows.
        if (!t.tex) {
            t = makeImage(nullptr, 0, w, h, false);
            if (!t.tex) return t;
        }
        SDL_Rect rect{0, b0 - y0, w, rows};
        SDL_UpdateTexture(t.tex, &rect, argb.data(), w * 4);
    }
    // Known only after the last row. RGB has no alpha to test; for RGBA the ANDed top byte is 0xFF
    // only if every pixel in the cropped part was fully opaque.
    bool opaque = p.channels == 3 || (all >> 24) == 0xFF;
    if (soft) {
        t.w = w;
        t.h = h;
        t.used = frame_;
        t.soft = std::move(im);
    }
    t.opaque = opaque;
    // Where the crop sat in the full image and how large that was; blit needs both to put the crop
    // back in its place.
    t.ox = x0, t.oy = y0, t.fw = p.width, t.fh = p.height;
    return t;
}

// Uses neither the renderer nor any canvas member, which lets the finisher call it without a
// canvas. The frame stamp is therefore missing here and is added by fromSoft. Returns null for an
// empty image.
std::shared_ptr<SdlCanvas::SoftSprite> SdlCanvas::makeSoftSprite(const PixelBuffer& p) {
    if (p.width <= 0 || p.height <= 0 || p.data.empty()) return nullptr;
    int x0, y0, x1, y1;
    pixelBounds(p, x0, y0, x1, y1);
    int w = x1 - x0, h = y1 - y0;
    std::vector<uint32_t> row(static_cast<size_t>(w));
    auto im = std::make_shared<soft::Image>(w, h);
    im->reserveWhole();
    uint32_t all = 0xFFFFFFFFu;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* d = p.data.data() + size_t(y) * p.stride() + size_t(x0) * p.channels;
        uint32_t* o = row.data();
        argbRow(d, w, p.channels, o, all);
        im->addRow(o);
    }
    im->fit();
    auto out = std::make_shared<SoftSprite>();
    out->image = std::move(im);
    out->ox = x0, out->oy = y0, out->fw = p.width, out->fh = p.height;
    out->opaque = p.channels == 3 || (all >> 24) == 0xFF;
    return out;
}

SdlCanvas::Tex SdlCanvas::fromSoft(const SoftSprite& s) {
    Tex t;
    t.w = s.image->w();
    t.h = s.image->h();
    t.used = frame_;
    // Shared with the SoftSprite, not copied, so expanding or shrinking the image through one
    // holder shows in the other.
    t.soft = s.image;
    t.opaque = s.opaque;
    t.ox = s.ox, t.oy = s.oy, t.fw = s.fw, t.fh = s.fh;
    return t;
}

// The sprite's pixels for a resized copy: from the worker's form or the full-size image
// when there is one, so a sprite drawn at full size first is not decoded (and recoloured)
// a second time for its copy.
const PixelBuffer& SdlCanvas::plainPixels(const SpriteTex& e, const SpritePtr& s, PixelBuffer& scratch) {
    // Returns either scratch or the sprite's own buffer, so the caller must keep scratch alive and
    // must not release the sprite's pixels until it has finished reading.
    std::shared_ptr<const soft::Image> image;
    int ox = 0, oy = 0, fw = 0, fh = 0;
    if (std::shared_ptr<void> made = softTarget_ ? s->takeFinished() : nullptr) {
        const auto& f = *static_cast<const SoftSprite*>(made.get());
        image = f.image, ox = f.ox, oy = f.oy, fw = f.fw, fh = f.fh;
    } else if (e.t.soft) {
        image = e.t.soft, ox = e.t.ox, oy = e.t.oy, fw = e.t.fullW(), fh = e.t.fullH();
    } else {
        return s->pixels();
    }
    scratch.width = fw;
    scratch.height = fh;
    scratch.channels = 4;
    // The image holds just the cropped part; zero filling makes the rest of the full-size picture
    // transparent again.
    scratch.data.assign(scratch.stride() * size_t(fh), 0);
    // Remembered so that the expansion is dropped below only if this call caused it. One that was
    // there before belongs to scaled or turned draws and ages out in beginFrame. px points into
    // the expansion, so the drop has to follow the loop.
    const bool wasExpanded = image->hasExpanded();
    const std::vector<uint32_t>& px = image->expanded();
    int w = image->w();
    for (int y = 0; y < image->h(); ++y) {
        uint8_t* o = scratch.data.data() + size_t(y + oy) * scratch.stride() + size_t(ox) * 4;
        for (int x = 0; x < w; ++x, o += 4) {
            uint32_t v = px[size_t(y) * w + x];
            o[0] = uint8_t(v >> 16), o[1] = uint8_t(v >> 8), o[2] = uint8_t(v), o[3] = uint8_t(v >> 24);
        }
    }
    if (!wasExpanded) image->dropExpanded();  // the full-size image stays in its small form
    return scratch;
}

// ARGB pixels of a w x h image (a resampled sprite) as a texture of its part with alpha.
SdlCanvas::Tex SdlCanvas::makeCroppedTexture(const uint32_t* argb, int w, int h, bool opaque) {
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (!opaque)
        alphaBounds(
            w, h, [&](int x, int y) { return (argb[size_t(y) * w + x] >> 24) != 0; }, x0, y0, x1, y1);
    // The crop is read in place: the pitch stays the full width w while the size is the crop's.
    // With w = 100 and a crop at (10, 2), reading starts at pixel 210 and steps 100 pixels per
    // row.
    Tex t = makeImage(argb + size_t(y0) * w + x0, size_t(w), x1 - x0, y1 - y0, opaque);
    t.ox = x0, t.oy = y0, t.fw = w, t.fh = h;
    return t;
}

// argb null: an SDL texture to be filled by the caller.
SdlCanvas::Tex SdlCanvas::makeImage(const uint32_t* argb, size_t pitch, int w, int h, bool opaque) {
    Tex t;
    t.w = w;
    t.h = h;
    t.opaque = opaque;
    t.used = frame_;
    // Without pixels there is nothing to build a memory image from, so a null argb leads to an SDL
    // texture even with a software target. The pitch counts pixels here and is turned into bytes
    // for SDL.
    if (softTarget_ && argb) {
        auto im = std::make_shared<soft::Image>(w, h);
        for (int y = 0; y < h; ++y) im->addRow(argb + size_t(y) * pitch);
        t.soft = std::move(im);
        return t;
    }
    t.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t.tex) {
        log("Drawing: cannot make a ", w, "x", h, " texture: ", SDL_GetError());
        return t;
    }
    if (argb) SDL_UpdateTexture(t.tex, nullptr, argb, int(pitch * 4));
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    return t;
}

// The full-size texture, made on first need: a sprite drawn only at another size never gets
// one. Once a texture holds the pixels, the sprite lets go of them (they are decoded again
// if a new size or an outline needs them).
const SdlCanvas::Tex* SdlCanvas::baseTexture(SpriteTex& e, const SpritePtr& s) {
    if (!e.t.valid() && !e.failed) {
        // Made by a decode worker already, or made here from the decoded pixels.
        if (std::shared_ptr<void> made = softTarget_ ? s->takeFinished() : nullptr)
            e.t = fromSoft(*static_cast<const SoftSprite*>(made.get()));
        if (!e.t.valid()) {
            const PixelBuffer& p = s->pixels();
            if (p.width > 0 && p.height > 0 && !p.data.empty()) e.t = makeSpriteTexture(p);
        }
        // Failure is remembered: later calls return null at once, and drawSprite gives up before
        // it gets here.
        e.failed = !e.t.valid();
        // Only after the image exists; releasing earlier would take away the buffer it is built
        // from.
        if (e.t.valid()) s->releasePixels();
    }
    if (e.t.valid()) e.t.used = frame_;
    return e.t.valid() ? &e.t : nullptr;
}

SdlCanvas::SpriteTex* SdlCanvas::spriteEntry(const SpritePtr& s) {
    auto it = sprites_.find(s.get());
    if (it != sprites_.end()) {
        // The map is keyed by raw address, which a new sprite can inherit from a dead one.
        // Comparing the locked weak pointer tells them apart; without it the new sprite would be
        // drawn with the old one's textures.
        if (it->second.sprite.lock() == s) {
            it->second.used = frame_;
            return &it->second;
        }
        SDL_DestroyTexture(it->second.t.tex);  // an old sprite at the same address
        for (auto& t : it->second.scaled) SDL_DestroyTexture(t.tex);
        sprites_.erase(it);
    }
    SpriteTex st;
    st.sprite = s;
    st.used = frame_;
    return &(sprites_[s.get()] = st);
}

const SdlCanvas::Tex* SdlCanvas::mask(const std::string& key, int w, int h,
                                      const std::function<void(std::vector<uint8_t>&, int, int)>& gen) {
    // A hit skips gen, so the key must name everything that changes the mask's pixels. A texture
    // that could not be made is cached too, and is not tried again while it keeps being asked for.
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = frame_;
        return it->second.tex ? &it->second : nullptr;
    }
    // gen gets the clamped size, which can be smaller than the one asked for; blit then stretches
    // the mask over the wanted rectangle.
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    std::vector<uint8_t> a(size_t(w) * h, 0);
    gen(a, w, h);
    std::vector<uint32_t> argb(a.size());
    // White with the coverage as alpha: the tint in blit supplies the colour, so one mask serves
    // every colour.
    for (size_t i = 0; i < a.size(); ++i) argb[i] = (uint32_t(a[i]) << 24) | 0xFFFFFFu;
    Tex t = makeTexture(argb.data(), w, h, false);
    auto& slot = cache_[key] = t;
    return slot.tex ? &slot : nullptr;
}

// The square root of the area scale, unchanged by rotation and mirroring. Scales of 2 across and 8
// down give 4, so uneven scaling gets a mask of in-between resolution.
float SdlCanvas::linearScale() const {
    return std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
}

void SdlCanvas::blit(const Tex& t, const SDL_Rect* src, Rect dst, Color c) {
    float a = c.a * alpha;
    // In a dry run the drawing stops here, after the callers have already made the image they
    // need, so such a pass fills the caches without painting.
    if (dry_ || a <= 0 || !t.valid()) return;
    // A 100x50 image cropped to 40x20 at (10, 5) and drawn at 200x100 has kx = ky = 2, so the crop
    // lands 20 right and 10 down, 80x40 in size.
    if (t.fw > 0 && !src) {  // a cropped sprite: its part of the full image's rectangle
        float kx = dst.w / float(t.fw), ky = dst.h / float(t.fh);
        dst = {dst.x + float(t.ox) * kx, dst.y + float(t.oy) * ky, float(t.w) * kx, float(t.h) * ky};
    }
    // src is not passed on: it is used with the disc mask, which mask() makes as an SDL texture,
    // so it does not meet this branch.
    if (t.soft) {
        blitSoft(t, dst, c, a);
        return;
    }
    // Tint, alpha and blend mode stay on the texture between draws, so each draw sets all three.
    SDL_SetTextureColorMod(t.tex, to8(c.r), to8(c.g), to8(c.b));
    SDL_SetTextureAlphaMod(t.tex, to8(a));
    SDL_SetTextureBlendMode(t.tex, t.opaque && a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Affine& T = transform;
    if (T.axisAligned()) {
        Vec2 p0 = T.apply({dst.x, dst.y}), p1 = T.apply({dst.x + dst.w, dst.y + dst.h});
        int flip = SDL_FLIP_NONE;
        // A mirroring transform swaps the corners. SDL needs a positive size, so they are put in
        // order and the mirroring becomes a flip: edges at -10 and -30 turn into x = -30, width
        // 20, flipped.
        if (p1.x < p0.x) {
            std::swap(p0.x, p1.x);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (p1.y < p0.y) {
            std::swap(p0.y, p1.y);
            flip |= SDL_FLIP_VERTICAL;
        }
        SDL_FRect fr{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        if (fr.w <= 0 || fr.h <= 0) return;
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r_, t.tex, src, &fr);
        else SDL_RenderCopyExF(r_, t.tex, src, &fr, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // Rotation (with scale): SDL turns the rectangle about its centre.
    float sx = std::hypot(T.a, T.b), sy = std::hypot(T.c, T.d);
    // The angle follows the image of the x axis. A negative determinant means the y axis is
    // mirrored relative to it, which the vertical flip makes up for.
    float det = T.a * T.d - T.b * T.c;
    float angle = std::atan2(T.b, T.a) * 180.0f / 3.14159265f;
    Vec2 centre = T.apply({dst.x + dst.w / 2, dst.y + dst.h / 2});
    float w = dst.w * sx, h = dst.h * sy;
    SDL_FRect fr{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_RenderCopyExF(r_, t.tex, src, &fr, angle, nullptr, det < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// Prepares drawing straight into the software surface, clipped to the innermost clip rectangle.
// False means no surface, another pixel layout than 0xRRGGBB in 32 bits, or nothing visible inside
// the clip. tg.px is left for the caller, which must read the surface's pixel pointer after
// locking.
bool SdlCanvas::softFrame(soft::Target& tg, SDL_Surface*& s) {
    s = softTarget_ ? softTarget_() : nullptr;
    if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xFF0000u || s->format->Gmask != 0xFF00u ||
        s->format->Bmask != 0xFFu)
        return false;
    SDL_RenderFlush(r_);  // what the renderer has queued goes under what comes now
    // In pixels, while SDL's pitch is in bytes.
    tg.pitch = s->pitch / 4;
    tg.x0 = tg.y0 = 0;
    tg.x1 = s->w, tg.y1 = s->h;
    if (!clips_.empty()) {
        const SDL_Rect& cr = clips_.back();
        tg.x0 = std::max(0, cr.x), tg.y0 = std::max(0, cr.y);
        tg.x1 = std::min(tg.x1, cr.x + cr.w), tg.y1 = std::min(tg.y1, cr.y + cr.h);
    }
    return tg.x1 > tg.x0 && tg.y1 > tg.y0;
}

void SdlCanvas::blitSoft(const Tex& t, Rect dst, Color c, float a) {
    soft::Target tg;
    SDL_Surface* s = nullptr;
    if (!softFrame(tg, s)) return;
    soft::Modulate m{to8(c.r), to8(c.g), to8(c.b), to8(a)};
    bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
    tg.px = static_cast<uint32_t*>(s->pixels);
    const Affine& T = transform;
    bool drawn = false;
    if (T.axisAligned() && T.a > 0 && T.d > 0) {
        // One texel per pixel: the fast blit, at the nearest whole pixel.
        Vec2 p0 = T.apply({dst.x, dst.y}), p1 = T.apply({dst.x + dst.w, dst.y + dst.h});
        int x0 = int(std::lround(p0.x)), y0 = int(std::lround(p0.y));
        // Only a match of size within a hundredth of a pixel takes this route; the position is
        // rounded, so a sprite moving at its own size steps by whole pixels.
        if (std::fabs((p1.x - p0.x) - float(t.w)) < 0.01f && std::fabs((p1.y - p0.y) - float(t.h)) < 0.01f) {
            soft::blit(*t.soft, x0, y0, tg, m);
            drawn = true;
        }
    }
    if (!drawn) {
        // The transformed blit works from the expanded pixels; the stamp keeps beginFrame from
        // dropping them while such draws go on.
        t.soft->expandedUsed = frame_;
        // Maps texels to the screen: scaled to the rectangle's size, moved to its corner, then put
        // through the transform. An image 50 wide in a rectangle 100 wide gets a factor of 2.
        soft::blitTransformed(
            *t.soft, T * Affine::translate(dst.x, dst.y) * Affine::scale(dst.w / float(t.w), dst.h / float(t.h)), tg,
            m);
    }
    if (locked) SDL_UnlockSurface(s);
}

void SdlCanvas::drawSprite(const SpritePtr& sprite, Rect r, Color tint) {
    if (!sprite) return;
    SpriteTex* e = spriteEntry(sprite);
    if (!e || e->failed) return;
    // Reports the draw to copies on every way out below, early returns included, and after any
    // want() made by this draw.
    struct Drawn {
        SpriteTex& e;
        ~Drawn() { e.copies.drawn(); }
    } drawn{*e};
    if (transform.axisAligned() && transform.a > 0 && transform.d > 0) {
        Vec2 p0 = transform.apply({r.x, r.y}), p1 = transform.apply({r.x + r.w, r.y + r.h});
        // The edges are rounded, not the size, so sprites that share an edge meet without gap or
        // overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
        int x0 = int(std::lround(p0.x)), y0 = int(std::lround(p0.y));
        int W = int(std::lround(p1.x)) - x0, H = int(std::lround(p1.y)) - y0;
        bool sameSize = W == sprite->width() && H == sprite->height();
        // Copies are for upright draws at another size of up to 4,194,304 pixels (2048x2048);
        // anything else is drawn from the full-size image.
        if (W > 0 && H > 0 && !sameSize && size_t(W) * H <= (size_t(1) << 22)) {
            Tex* hit = nullptr;
            for (auto& t : e->scaled)
                if (t.fullW() == W && t.fullH() == H) hit = &t;
            // copies decides whether this size is worth a resample now. Until it agrees, the
            // full-size image is drawn scaled.
            if (!hit && e->copies.want(W, H, frame_)) {
                PixelBuffer scratch;
                const PixelBuffer& p = plainPixels(*e, sprite, scratch);
                if (p.width <= 0 || p.height <= 0 || p.data.empty()) {
                    e->failed = true;
                    return;
                }
                // At most six copies per sprite; the one unused for longest makes room before the
                // new one is added.
                if (e->scaled.size() >= 6) {
                    auto lru = std::min_element(e->scaled.begin(), e->scaled.end(),
                                                [](auto& a, auto& b) { return a.used < b.used; });
                    SDL_DestroyTexture(lru->tex);
                    e->scaled.erase(lru);
                }
                bool opaque = false;
                auto px = resample(p, W, H, opaque);
                // Must follow the resample, since p may be the sprite's own buffer.
                sprite->releasePixels();
                e->scaled.push_back(makeCroppedTexture(px.data(), W, H, opaque));
                hit = e->scaled.back().valid() ? &e->scaled.back() : nullptr;
            }
            // Tells that this draw falls back on scaling the full-size image, because no copy of
            // the wanted size exists or could be made.
            if (!hit) provisional_ = true;
            if (hit) {
                hit->used = frame_;
                // The rectangle is already in screen pixels, so the transform is set aside for the
                // blit; the copy then maps one texel to one pixel.
                Affine keep = transform;
                transform = {};
                blit(*hit, nullptr, {float(x0), float(y0), float(W), float(H)}, tint);
                transform = keep;
                return;
            }
        }
    }
    if (const Tex* t = baseTexture(*e, sprite)) blit(*t, nullptr, r, tint);
}

void SdlCanvas::fillRect(Rect r, Color c) {
    float a = c.a * alpha;
    if (dry_ || a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (transform.axisAligned() && transform.a > 0 && transform.d > 0) {
        Vec2 p0 = transform.apply({r.x, r.y}), p1 = transform.apply({r.x + r.w, r.y + r.h});
        SDL_FRect fr{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        soft::Target tg;
        SDL_Surface* s = nullptr;
        if (softTarget_ && softFrame(tg, s)) {
            // The pixels SDL's software fill would cover (it truncates), blended the same way.
            int x = int(fr.x), y = int(fr.y), w = std::max(int(fr.w), 1), h = std::max(int(fr.h), 1);
            // Truncation in numbers: x = 10.7 with width 5.9 covers columns 10 to 14, and a width
            // of 0.4 still covers one.
            uint32_t argb = (uint32_t(a >= 1 ? 255 : to8(a)) << 24) | (uint32_t(to8(c.r)) << 16) |
                            (uint32_t(to8(c.g)) << 8) | to8(c.b);
            bool locked = SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0;
            tg.px = static_cast<uint32_t*>(s->pixels);
            soft::fill(x, y, x + w, y + h, argb, tg);
            if (locked) SDL_UnlockSurface(s);
            return;
        }
        // This overwrites the draw state that beginFrame set for clearing.
        SDL_SetRenderDrawBlendMode(r_, a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, to8(c.r), to8(c.g), to8(c.b), to8(a));
        SDL_RenderFillRectF(r_, &fr);
        return;
    }
    // A turned or mirrored rectangle is drawn as the stretched white pixel, since SDL's fill
    // handles upright ones only.
    blit(white_, nullptr, r, c);
}

void SdlCanvas::fillRoundedRect(Rect r, float radius, Color c) {
    if (c.a * alpha <= 0 || r.w <= 0 || r.h <= 0) return;
    if (!(transform.axisAligned() && transform.a > 0 && transform.d > 0)) {
        // Turned: one mask of the whole shape at its drawn size.
        float s = linearScale();
        int w = std::max(1, int(std::lround(r.w * s))), h = std::max(1, int(std::lround(r.h * s)));
        float rad = std::min({radius * s, w / 2.0f, h / 2.0f});
        // The radius enters the key in quarter pixels: 5.1 and 5.2 both give 20 and share one
        // mask.
        std::string key = "rrect:" + std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(int(rad * 4));
        const Tex* m = mask(key, w, h, [rad](std::vector<uint8_t>& a, int w, int h) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    // How far the pixel lies outside the inner rectangle that is rad away from
                    // each side, zero within it. With rad = 10 the corner pixel has 9.5 both ways,
                    // a length of 13.4, so d = 3.4 and it stays empty; halfway along a side d is
                    // at most -0.5 and it is full.
                    float qx = std::max({rad - px, px - (w - rad), 0.0f}),
                          qy = std::max({rad - py, py - (h - rad), 0.0f});
                    float d = std::sqrt(qx * qx + qy * qy) - rad;
                    a[size_t(y) * w + x] = to8(0.5f - d);
                }
        });
        if (m) blit(*m, nullptr, r, c);
        return;
    }
    // Upright: four corners from one disc, and three plain bands between them.
    Vec2 p0 = transform.apply({r.x, r.y}), p1 = transform.apply({r.x + r.w, r.y + r.h});
    int x0 = int(std::lround(p0.x)), y0 = int(std::lround(p0.y)), x1 = int(std::lround(p1.x)),
        y1 = int(std::lround(p1.y));
    int W = x1 - x0, H = y1 - y0;
    if (W <= 0 || H <= 0) return;
    // Limited to half of each side so that the corners cannot overlap. W = 30, H = 12 and a radius
    // of 10 give R = 6, which leaves the middle band no height; band() skips it.
    int R = std::min({int(std::lround(radius * transform.a)), W / 2, H / 2});
    Affine keep = transform;
    float keepAlpha = alpha;
    // From here on coordinates are whole screen pixels, so the transform must not be applied a
    // second time by fillRect and blit.
    transform = {};
    auto band = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) fillRect({float(x), float(y), float(w), float(h)}, c);
    };
    if (R <= 0) {
        band(x0, y0, W, H);
    } else {
        // The key holds the radius alone: rectangles of any size and colour with the same corner
        // radius share this disc.
        std::string key = "disc:" + std::to_string(R);
        const Tex* disc = mask(key, 2 * R, 2 * R, [R](std::vector<uint8_t>& a, int w, int) {
            for (int y = 0; y < 2 * R; ++y)
                for (int x = 0; x < 2 * R; ++x) {
                    float dx = x + 0.5f - R, dy = y + 0.5f - R;
                    a[size_t(y) * w + x] = to8(R - std::sqrt(dx * dx + dy * dy) + 0.5f);
                }
        });
        if (disc) {
            // Each quarter of the disc goes to its corner at one texel per pixel.
            SDL_Rect q[4] = {{0, 0, R, R}, {R, 0, R, R}, {0, R, R, R}, {R, R, R, R}};
            Rect d[4] = {{float(x0), float(y0), float(R), float(R)},
                         {float(x1 - R), float(y0), float(R), float(R)},
                         {float(x0), float(y1 - R), float(R), float(R)},
                         {float(x1 - R), float(y1 - R), float(R), float(R)}};
            for (int i = 0; i < 4; ++i) blit(*disc, &q[i], d[i], c);
        }
        // The three bands touch the corners and each other without overlapping; an overlap would
        // show as a darker strip under a translucent colour, blended twice.
        band(x0 + R, y0, W - 2 * R, R);
        band(x0, y0 + R, W, H - 2 * R);
        band(x0 + R, y1 - R, W - 2 * R, R);
    }
    transform = keep;
    alpha = keepAlpha;
}

void SdlCanvas::fillShape(ShapeKind kind, Rect r, Color c) {
    if (c.a * alpha <= 0 || r.w <= 0 || r.h <= 0) return;
    float s = linearScale();
    // The mask is made at the size it will have on screen, so it is not blurred by scaling; an
    // animated size makes a new mask for each whole-pixel step.
    int w = std::max(1, int(std::lround(r.w * s))), h = std::max(1, int(std::lround(r.h * s)));
    std::string key = "shape:" + std::to_string(int(kind)) + ":" + std::to_string(w) + "x" + std::to_string(h);
    const Tex* m = mask(key, w, h, [kind](std::vector<uint8_t>& a, int w, int h) {
        float m = float(std::min(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float cov = 0;
                // 4x4 samples per pixel for smooth edges.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Sample positions run from 0 to 1 over the shape's box, whatever its size
                        // in pixels. Each sample inside adds 1/16, so a pixel half covered gets
                        // 0.5, stored as 128.
                        float px = (x + (sx + 0.5f) / 4) / w, py = (y + (sy + 0.5f) / 4) / h;
                        bool in = false;
                        switch (kind) {
                            case ShapeKind::Circle: {
                                // A radius of 0.5 in box units, so a box that is not square gives
                                // an ellipse.
                                float dx = px - 0.5f, dy = py - 0.5f;
                                in = dx * dx + dy * dy <= 0.25f;
                                break;
                            }
                            case ShapeKind::Check: {
                                // Measured in pixels, not box units, so that the strokes are
                                // equally thick in every direction; th is 16% of the shorter side.
                                float X = px * w, Y = py * h, th = m * 0.16f;
                                float d = std::min(segDist(X, Y, w * 0.12f, h * 0.52f, w * 0.40f, h * 0.80f),
                                                   segDist(X, Y, w * 0.40f, h * 0.80f, w * 0.88f, h * 0.20f));
                                in = d <= th / 2;
                                break;
                            }
                            // Full width at the top, narrowing to a point at the bottom: at half
                            // height it spans 0.25 to 0.75.
                            case ShapeKind::ArrowDown:
                                in = py >= 0 && py <= 1 && std::fabs(px - 0.5f) <= 0.5f * (1 - py);
                                break;
                            case ShapeKind::Cross: {
                                float X = px * w, Y = py * h, th = m * 0.16f;
                                float d = std::min(segDist(X, Y, w * 0.15f, h * 0.15f, w * 0.85f, h * 0.85f),
                                                   segDist(X, Y, w * 0.85f, h * 0.15f, w * 0.15f, h * 0.85f));
                                in = d <= th / 2;
                                break;
                            }
                        }
                        cov += in ? 1.0f / 16 : 0;
                    }
                a[size_t(y) * w + x] = to8(cov);
            }
    });
    if (m) blit(*m, nullptr, r, c);
}

void SdlCanvas::drawOutline(const SpritePtr& sprite, Rect r, Color c, float thickness) {
    if (!sprite || r.w <= 0 || r.h <= 0 || thickness <= 0) return;
    int pw = sprite->width(), ph = sprite->height();  // from the file's header: no decode here
    if (pw <= 0 || ph <= 0) return;
    // The mask is built at the sprite's own resolution and scaled with it. A sprite 200 pixels
    // wide drawn 100 wide has k = 2, so a thickness of 3 becomes 6 sprite pixels, pad becomes 12
    // and the mask 224 wide.
    float k = pw / (r.w * linearScale());  // sprite pixels per screen pixel
    float t = std::max(1.0f, thickness * linearScale() * k);  // thickness in sprite pixels
    int ti = int(std::lround(t));
    int pad = int(std::ceil(ti * 1.6f)) + 2;
    int W = pw + 2 * pad, H = ph + 2 * pad;
    // Position, colour and drawn size are left out of the key, so a moving or recoloured outline
    // reuses its mask; a changed size needs a new one only when the rounded thickness changes.
    std::string key =
        "outline:" + sprite->path() + ":" + std::to_string(pw) + "x" + std::to_string(ph) + ":" + std::to_string(ti);
    const Tex* m = mask(key, W, H, [&](std::vector<uint8_t>& a, int W, int H) {
        const PixelBuffer& p = sprite->pixels();
        // Returning leaves the mask all zero. It is cached like any other, so the failed decode is
        // not repeated on the next draw.
        if (p.width != pw || p.height != ph || p.data.empty()) return;  // cannot be decoded: no outline
        if (W != pw + 2 * pad || H != ph + 2 * pad) return;  // larger than a mask may be: no outline
        std::vector<uint8_t> inside(size_t(W) * H, 0);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                uint8_t al = p.channels == 4 ? p.data[(size_t(y) * p.width + x) * 4 + 3] : 255;
                // Pixels with an alpha of 96 or more count as part of the figure, which keeps
                // faint shadows and soft edges from pushing the outline outwards.
                inside[size_t(y + pad) * W + x + pad] = al >= 96;
            }
        auto dist = distanceField(inside, W, H);
        // Full strength up to ti, then a linear fade: for ti = 6 it is 1 up to 6, one half at 7.8
        // and gone at 9.6, inside the pad of 12.
        float solid = float(ti), soft = std::max(1.0f, ti * 0.6f);
        for (size_t i = 0; i < a.size(); ++i) {
            float d = dist[i];
            float v = d <= solid ? 1.0f : 1.0f - (d - solid) / soft;
            a[i] = to8(v);
        }
        // Drawn already: its texture holds what it needs, so the pixels can go again.
        auto it = sprites_.find(sprite.get());
        // A sprite with no image yet keeps its pixels, because its own draw would otherwise have
        // to decode them again.
        if (it != sprites_.end() && (it->second.t.valid() || !it->second.scaled.empty())) sprite->releasePixels();
    });
    float sx = r.w / pw, sy = r.h / ph;  // layout pixels per sprite pixel
    // The rectangle grows by the padding in layout units, which keeps the figure in the mask
    // exactly over the sprite drawn at r.
    if (m) blit(*m, nullptr, {r.x - pad * sx, r.y - pad * sy, W * sx, H * sy}, c);
}

void SdlCanvas::drawText(const FontStyle& style, std::string_view text, Vec2 topLeft, Color c) {
    if (text.empty() || c.a * alpha <= 0) return;
    // The colour is not in the key: the glyphs are rendered white and tinted by blit, so
    // recoloured text needs no new texture.
    std::string key = "text:" + style.font + ":" + std::to_string(style.pixelSize) + (style.bold ? "b" : "") +
                      (style.italic ? "i" : "") + ":" + std::string(text);
    Tex* found = nullptr;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.used = frame_;
        found = &it->second;
    } else {
        TTF_Font* f = fonts::getFor(style, text);
        // Nothing is cached here, so a later draw asks for the font again.
        if (!f) return;
        // SDL_ttf wants a terminated string, which a string_view does not promise.
        std::string s(text);
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        Tex t;
        if (surf) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surf);
            if (conv) {
                std::vector<uint32_t> px(size_t(conv->w) * conv->h);
                // Surface rows may be padded to pitch bytes, while makeTexture expects them
                // packed, so they are copied one by one.
                for (int y = 0; y < conv->h; ++y)
                    std::memcpy(&px[size_t(y) * conv->w], static_cast<uint8_t*>(conv->pixels) + size_t(y) * conv->pitch,
                                size_t(conv->w) * 4);
                t = makeTexture(px.data(), conv->w, conv->h, false);
                SDL_FreeSurface(conv);
            }
        }
        // A failed rendering is stored as well, with a null tex, so it is not repeated each frame;
        // the check below skips it.
        found = &(cache_[key] = t);
    }
    if (found && found->tex) blit(*found, nullptr, {topLeft.x, topLeft.y, float(found->w), float(found->h)}, c);
}

// Clears with the black that beginFrame set, so it has to run before a fillRect changes the draw
// colour; the same goes for clearBoxes.
void SdlCanvas::clearScreen() { SDL_RenderClear(r_); }

void SdlCanvas::clearBoxes(const std::vector<PixelBox>& boxes) {
    for (const PixelBox& b : boxes) {
        // x1 and y1 are exclusive. The fill respects the current clip rectangle.
        SDL_Rect q{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_RenderFillRect(r_, &q);
    }
}

void SdlCanvas::pushClip(Rect r) {
    // r is taken in pixels of the render target; the current transform is not applied to it.
    SDL_Rect cr{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.w)), int(std::ceil(r.h))};
    if (!clips_.empty()) {
        SDL_Rect out;
        // Clips that do not meet leave an empty rectangle, for which softFrame returns false.
        if (!SDL_IntersectRect(&clips_.back(), &cr, &out)) out = {cr.x, cr.y, 0, 0};
        cr = out;
    }
    // Each entry is already cut by those under it, so the top one alone is the effective clip, and
    // popClip can restore the previous state without recomputing.
    clips_.push_back(cr);
    SDL_RenderSetClipRect(r_, &cr);
}

// A pop without a matching push does no harm: the stack stays empty and clipping is off.
void SdlCanvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    SDL_RenderSetClipRect(r_, clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace rt
