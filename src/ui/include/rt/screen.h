#pragma once
// The screen and textures: its size in pixels, reading the drawn frame back, PNG.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/geometry.h"
#include "rt/resources.h"

namespace rt {

class Screen {
public:
    virtual ~Screen() = default;
    virtual Size size() const = 0;
    // Reads back the frame drawn last (valid from the end-of-frame phase until presenting).
    // Pixels are RGB, rows top to bottom; the rectangle is clipped to the screen.
    virtual PixelBuffer readBack(int x, int y, int w, int h) = 0;
};

// A 24-bit RGB (or 32-bit RGBA) texture in memory.
class Texture2D {
public:
    enum class Format { RGB24, RGBA32 };
    Texture2D(int width, int height, Format format = Format::RGB24, bool mipmaps = false);
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    Format format() const { return format_; }
    // Copies the screen rectangle (x, y, w, h) into the texture at (destX, destY).
    void readBack(Rect source, int destX, int destY);
    void apply() {}
    const PixelBuffer& pixels() const {
        materialize();
        return pixels_;
    }
    PixelBuffer& pixels() {
        materialize();
        return pixels_;
    }
    std::vector<uint8_t> encodePng() const;

private:
    // A new texture is black (opaque); its pixels are made on first use, so that a whole
    // screen read into a new texture is one buffer, not a cleared one copied over.
    void materialize() const;
    mutable PixelBuffer pixels_;
    mutable bool allocated_ = false;
    Format format_;
};

namespace png {
// Fast PNG encode (RGB or RGBA). Throws rt::Error on failure.
std::vector<uint8_t> encode(const PixelBuffer& pixels);
// The largest picture decoded, one limit for every file (a photo or a look picture from a
// folder anyone may write to, and the art): an 8K screen. The game's photos are screens; its
// art is far smaller. A side may be longer (a strip), the whole no larger.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t(7680) * 4320;
// Decodes into RGBA or RGB as stored (palette and grey expand to RGB(A)). Throws rt::Error.
// 8-bit RGB and RGBA (what the art build writes) take a fast path of their own. Only PNG is
// taken. A header declaring more than kMaxSide or kMaxPixels, or more pixels than its
// compressed data can fill, is refused before anything is allocated for the picture.
PixelBuffer decode(const uint8_t* data, size_t size);
PixelBuffer decodeFile(const std::string& file);
// The general decoder behind decode() for every other kind of PNG (the backend installs it;
// tests compare the two). Throws rt::Error when none is installed.
PixelBuffer decodeAnyKind(const uint8_t* data, size_t size);
using GeneralDecoder = PixelBuffer (*)(const uint8_t* data, size_t size);
void setGeneralDecoder(GeneralDecoder decoder);
}  // namespace png

}  // namespace rt
