// PNG encode (libdeflate at a low level, one filter for every row, rows filtered on several
// threads) and decode (SDL_image).
#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "rt/errors.h"
#include "rt/screen.h"

namespace rt::png {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t n) {
    put32(out, uint32_t(n));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    put32(out, libdeflate_crc32(0, out.data() + start, n + 4));
}

// The "Up" filter (each byte minus the one above it): cheap, and it zeroes the flat and
// vertically smooth areas that game art is made of.
void filterRows(const PixelBuffer& px, uint8_t* out, int y0, int y1) {
    size_t stride = px.stride();
    for (int y = y0; y < y1; ++y) {
        uint8_t* o = out + size_t(y) * (stride + 1);
        const uint8_t* row = px.data.data() + size_t(y) * stride;
        if (y == 0) {
            o[0] = 0;   // None: there is no row above
            std::memcpy(o + 1, row, stride);
            continue;
        }
        o[0] = 2;
        const uint8_t* up = row - stride;
        for (size_t i = 0; i < stride; ++i) o[1 + i] = uint8_t(row[i] - up[i]);
    }
}

}  // namespace

std::vector<uint8_t> encode(const PixelBuffer& px) {
    if (px.width <= 0 || px.height <= 0 || (px.channels != 3 && px.channels != 4))
        throw Error("PNG encode: bad image " + std::to_string(px.width) + "x" + std::to_string(px.height) + "x" + std::to_string(px.channels));
    size_t stride = px.stride();
    if (px.data.size() < stride * size_t(px.height)) throw Error("PNG encode: the pixel buffer is short");
    size_t rawSize = (stride + 1) * size_t(px.height);
    std::vector<uint8_t> raw(rawSize);
    int threads = int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 8u));
    if (rawSize < (1u << 20)) threads = 1;
    if (threads == 1) {
        filterRows(px, raw.data(), 0, px.height);
    } else {
        std::vector<std::thread> pool;
        int per = (px.height + threads - 1) / threads;
        for (int t = 0; t < threads; ++t) {
            int y0 = t * per, y1 = std::min(px.height, y0 + per);
            if (y0 >= y1) break;
            pool.emplace_back(filterRows, std::cref(px), raw.data(), y0, y1);
        }
        for (auto& th : pool) th.join();
    }
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    if (!c) throw Error("PNG encode: out of memory");
    std::vector<uint8_t> z(libdeflate_zlib_compress_bound(c, rawSize));
    size_t zn = libdeflate_zlib_compress(c, raw.data(), rawSize, z.data(), z.size());
    libdeflate_free_compressor(c);
    if (zn == 0) throw Error("PNG encode: compression failed");

    std::vector<uint8_t> out;
    out.reserve(zn + 64);
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    out.insert(out.end(), sig, sig + 8);
    uint8_t ihdr[13];
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = uint8_t(uint32_t(px.width) >> (24 - 8 * i));
        ihdr[4 + i] = uint8_t(uint32_t(px.height) >> (24 - 8 * i));
    }
    ihdr[8] = 8;
    ihdr[9] = px.channels == 4 ? 6 : 2;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    chunk(out, "IHDR", ihdr, 13);
    chunk(out, "IDAT", z.data(), zn);
    chunk(out, "IEND", nullptr, 0);
    return out;
}

PixelBuffer decode(const uint8_t* data, size_t size) {
    static std::once_flag init;
    std::call_once(init, [] { IMG_Init(IMG_INIT_PNG); });
    if (!data || size < 8) throw Error("PNG decode: no data");
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) throw Error(std::string("PNG decode: ") + SDL_GetError());
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!s) throw Error(std::string("PNG decode: ") + IMG_GetError());
    bool alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format) || SDL_HasColorKey(s);
    if (!alpha && s->format->palette) {
        for (int i = 0; i < s->format->palette->ncolors; ++i)
            if (s->format->palette->colors[i].a != 255) { alpha = true; break; }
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
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.data.data() + y * out.stride(), static_cast<uint8_t*>(conv->pixels) + size_t(y) * conv->pitch, out.stride());
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

PixelBuffer decodeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("PNG decode: cannot open " + file);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return decode(d.data(), d.size());
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + " (" + file + ")");
    }
}

}  // namespace rt::png
