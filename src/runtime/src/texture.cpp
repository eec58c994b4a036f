/*
 * Keeps a texture as plain bytes in pixels_, which the constructor sizes, readPixels fills from
 * the screen and encodeToPNG turns into a file's bytes.
 */
#include <algorithm>
#include <cstring>

#include "rt/screen.h"
#include "rt/services.h"

namespace rt {

Texture2D::Texture2D(int width, int height, Format format, bool)
    : format_(format) {
    pixels_.width = std::max(0, width);
    pixels_.height = std::max(0, height);
    pixels_.channels = format == Format::RGB24 ? 3 : 4;
    pixels_.data.assign(pixels_.stride() * size_t(pixels_.height), 0);
    // Only RGBA32 starts as opaque black; for another four-channel format the zero fill also
    // leaves alpha at 0.
    if (format == Format::RGBA32)
        for (size_t i = 3; i < pixels_.data.size(); i += 4) pixels_.data[i] = 255;
}

void Texture2D::readPixels(Rect source, int destX, int destY) {
    PixelBuffer src = screen().readPixels(int(source.x), int(source.y), int(source.w), int(source.h));
    int ch = pixels_.channels;
    for (int y = 0; y < src.height; ++y) {
        int dy = destY + y;
        // Rows here and columns below that fall outside the texture are skipped, which keeps the
        // writes inside the buffer.
        if (dy < 0 || dy >= pixels_.height) continue;
        for (int x = 0; x < src.width; ++x) {
            int dx = destX + x;
            if (dx < 0 || dx >= pixels_.width) continue;
            const uint8_t* s = src.data.data() + (size_t(y) * src.width + x) * src.channels;
            uint8_t* d = pixels_.data.data() + (size_t(dy) * pixels_.width + dx) * ch;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // A source without alpha gives opaque pixels.
            if (ch == 4) d[3] = src.channels == 4 ? s[3] : 255;
        }
    }
}

std::vector<uint8_t> Texture2D::encodeToPNG() const { return png::encode(pixels_); }

}  // namespace rt
