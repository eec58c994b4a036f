#pragma once
// The Canvas on an SDL_Renderer, shared by the window and the headless backends.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "resample.h"
#include "rt/frame_painter.h"
#include "soft_blit.h"

namespace rt {

class SdlCanvas : public PaintSurface {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    Size size() const override;
    // Once per drawn frame: drops textures nobody has used for a while.
    void beginFrame() override;
    void clearScreen() override;
    void clearBoxes(const std::vector<PixelBox>& boxes) override;
    // For SDL's software renderer: the 32-bit XRGB surface it draws into. Sprites are then kept
    // as pixels in memory and blended into that surface directly (see soft_blit.h), with the
    // renderer's queued commands run first so that the order of drawing holds. Call it once,
    // before anything is drawn.
    // The decode workers then make each sprite's pixels in memory themselves (SoftSprite).
    void setSoftwareTarget(std::function<SDL_Surface*()> target);

    // A sprite as the software target keeps it: the part with alpha as runs, where it sits in
    // the full image, and whether it is opaque. Safe on any thread.
    struct SoftSprite {
        std::shared_ptr<const soft::Image> image;
        int ox = 0, oy = 0, fw = 0, fh = 0;
        bool opaque = false;
    };
    static std::shared_ptr<SoftSprite> makeSoftSprite(const PixelBuffer& p);

    void drawSprite(const SpritePtr& sprite, Rect r, Color tint) override;
    void fillRect(Rect r, Color c) override;
    void fillRoundedRect(Rect r, float radius, Color c) override;
    void fillShape(ShapeKind kind, Rect r, Color c) override;
    void drawOutline(const SpritePtr& sprite, Rect r, Color c, float thickness) override;
    void drawText(const FontStyle& style, std::string_view text, Vec2 topLeft, Color c) override;
    void pushClip(Rect r) override;
    void popClip() override;

    // While on, calls keep their textures and copies up to date as a draw would, but paint
    // nothing: a call outside the regions being painted again then leaves the caches in the
    // state a full redraw would, so the next frames choose the same textures either way.
    void setDry(bool on) override { dry_ = on; }
    // Provisional: drawn from the full-size texture while its copy at that size is not made yet.
    bool takeProvisional() override { return std::exchange(provisional_, false); }

private:
    struct Tex {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        long long used = 0;
        // A sprite's texture holds only the part of the image that is not transparent (and
        // a pixel around it, for filtering): it sits at (ox, oy) in the full fw x fh image.
        int ox = 0, oy = 0, fw = 0, fh = 0;
        int fullW() const { return fw ? fw : w; }
        int fullH() const { return fh ? fh : h; }
        std::shared_ptr<const soft::Image> soft;  // instead of tex, with a software target
        bool valid() const { return tex || soft; }
    };
    struct SpriteTex {
        std::weak_ptr<const Sprite> sprite;
        Tex t;
        // Copies resampled to the sizes it is drawn at, and which sizes get one (resample.h).
        std::vector<Tex> scaled;  // a few sizes, least recently used dropped first
        CopySizes copies;
        long long used = 0;  // the frame it was last drawn in, at any size
        bool failed = false;  // no pixels to be had (the file cannot be decoded)
    };
    // Copies (part of) a texture over dst in layout pixels, through the transform.
    void blit(const Tex& t, const SDL_Rect* src, Rect dst, Color c);
    void blitSoft(const Tex& t, Rect dst, Color c, float a);
    // The software target's frame and clip, with the renderer's queue run; false: none.
    bool softFrame(soft::Target& tg, SDL_Surface*& s);
    // A cropped image as a texture, or as pixels in memory with a software target.
    Tex makeImage(const uint32_t* argb, size_t pitch, int w, int h, bool opaque);
    SpriteTex* spriteEntry(const SpritePtr& s);
    const Tex* baseTexture(SpriteTex& e, const SpritePtr& s);
    Tex makeSpriteTexture(const PixelBuffer& p);
    Tex fromSoft(const SoftSprite& s);
    // The sprite's plain pixels for a resample: from the form a decode worker made when there
    // is one (no second decode), else decoded.
    const PixelBuffer& plainPixels(const SpriteTex& e, const SpritePtr& s, PixelBuffer& scratch);
    Tex makeCroppedTexture(const uint32_t* argb, int w, int h, bool opaque);
    // An alpha mask (white with coverage in alpha) from a generator, cached by key.
    const Tex* mask(const std::string& key, int w, int h,
                    const std::function<void(std::vector<uint8_t>&, int, int)>& gen);
    Tex makeTexture(const uint32_t* argb, int w, int h, bool opaque);
    float linearScale() const;

    SDL_Renderer* r_;
    std::unordered_map<const Sprite*, SpriteTex> sprites_;
    std::unordered_map<std::string, Tex> cache_;
    std::vector<SDL_Rect> clips_;
    Tex white_;
    long long frame_ = 0;
    std::function<SDL_Surface*()> softTarget_;
    bool dry_ = false;
    bool finishing_ = false;  // this canvas installed the decode workers' finisher
    bool provisional_ = false;
};

}  // namespace rt
