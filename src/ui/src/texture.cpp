/*
 * Holds a texture's pixels but puts off allocating them: the constructor records only size and
 * channel count, materialize fills the buffer on first need, and readBack copies in a screen
 * rectangle, skipping that fill when the rectangle supplies the whole texture.
 */
#include <algorithm>
#include <cstring>

#include "rt/screen.h"
#include "rt/ui_services.h"

namespace rt {

Texture2D::Texture2D(int width, int height, Format format, bool) : format_(format) {
    pixels_.width = std::max(0, width);
    pixels_.height = std::max(0, height);
    pixels_.channels = format == Format::RGB24 ? 3 : 4;
}

// New pixels are zero, except that RGBA32 gets alpha 255 and so starts as opaque black. Later
// calls change nothing.
void Texture2D::materialize() const {
    if (allocated_) return;
    allocated_ = true;
    pixels_.data.assign(pixels_.stride() * size_t(pixels_.height), 0);
    if (format_ == Format::RGBA32)
        for (size_t i = 3; i < pixels_.data.size(); i += 4) pixels_.data[i] = 255;
}

void Texture2D::readBack(Rect source, int destX, int destY) {
    PixelBuffer src = screen().readBack(int(source.x), int(source.y), int(source.w), int(source.h));
    if (!allocated_ && destX == 0 && destY == 0 && src.width == pixels_.width && src.height == pixels_.height &&
        src.channels == pixels_.channels && src.data.size() == pixels_.stride() * size_t(pixels_.height)) {
        pixels_.data = std::move(src.data);  // the whole texture: the read-back is its pixels
        allocated_ = true;
        return;
    }
    materialize();
    int ch = pixels_.channels;
    // The part of the source that lands inside this texture.
    int sx0 = std::max(0, -destX), sy0 = std::max(0, -destY);
    // With destX -10, a source 100 wide and a texture 64 wide, columns 10 to 73 are copied to 0 to
    // 63.
    int sx1 = std::min(src.width, pixels_.width - destX), sy1 = std::min(src.height, pixels_.height - destY);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    for (int y = sy0; y < sy1; ++y) {
        const uint8_t* s = src.data.data() + (size_t(y) * src.width + sx0) * src.channels;
        uint8_t* d = pixels_.data.data() + (size_t(destY + y) * pixels_.width + destX + sx0) * ch;
        if (ch == src.channels) {
            std::memcpy(d, s, size_t(sx1 - sx0) * ch);
            continue;
        }
        for (int x = sx0; x < sx1; ++x, s += src.channels, d += ch) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // A source without alpha is taken as opaque.
            if (ch == 4) d[3] = src.channels == 4 ? s[3] : 255;
        }
    }
}

std::vector<uint8_t> Texture2D::encodePng() const { return png::encode(pixels()); }

}  // namespace rt
