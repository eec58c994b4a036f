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

// Rows [y0, y1) into out, each led by its filter type. The "Up" filter (each byte minus the one above it): cheap, and it zeroes the flat and
// vertically smooth areas that game art is made of.
void filterRows(const PixelBuffer& px, uint8_t* out, int y0, int y1) {
    size_t stride = px.stride();
    for (int y = y0; y < y1; ++y) {
        uint8_t* o = out + size_t(y - y0) * (stride + 1);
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

// Walks a raw DEFLATE stream (without producing output) to find the bit where its final
// block begins and the bit where the stream ends. Strips compressed on separate threads are
// joined by clearing that final flag and closing each strip with an empty stored block, the
// same byte-aligned seam that a zlib "sync flush" leaves.
class DeflateWalker {
public:
    DeflateWalker(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool walk(size_t& finalHeader, size_t& end) {
        for (;;) {
            size_t header = pos_;
            uint32_t final = bits(1), type = bits(2);
            if (bad_) return false;
            if (type == 0) {
                pos_ = (pos_ + 7) & ~size_t(7);
                uint32_t len = bits(16), nlen = bits(16);
                if (bad_ || (len ^ 0xFFFF) != nlen) return false;
                pos_ += size_t(len) * 8;
            } else if (type == 1) {
                uint8_t lens[320];
                for (int i = 0; i < 144; ++i) lens[i] = 8;
                for (int i = 144; i < 256; ++i) lens[i] = 9;
                for (int i = 256; i < 280; ++i) lens[i] = 7;
                for (int i = 280; i < 288; ++i) lens[i] = 8;
                for (int i = 0; i < 30; ++i) lens[288 + i] = 5;
                if (!build(lit_, lens, 288) || !build(dist_, lens + 288, 30) || !symbols()) return false;
            } else if (type == 2) {
                if (!dynamicTables() || !symbols()) return false;
            } else {
                return false;
            }
            if (pos_ > n_ * 8) return false;
            if (final) {
                finalHeader = header;
                end = pos_;
                return true;
            }
        }
    }

private:
    struct Table {
        std::vector<uint16_t> entry;   // symbol << 4 | length
        int maxLen = 0;
    };
    uint32_t bits(int k) {
        uint32_t v = 0;
        for (int i = 0; i < k; ++i, ++pos_) {
            size_t byte = pos_ >> 3;
            if (byte >= n_) { bad_ = true; return 0; }
            v |= uint32_t((p_[byte] >> (pos_ & 7)) & 1) << i;
        }
        return v;
    }
    uint32_t peek(int k) const {
        uint32_t v = 0;
        size_t byte = pos_ >> 3;
        int shift = int(pos_ & 7);
        uint64_t w = 0;
        for (int i = 0; i < 4 && byte + i < n_; ++i) w |= uint64_t(p_[byte + i]) << (8 * i);
        v = uint32_t(w >> shift) & ((1u << k) - 1);
        return v;
    }
    bool build(Table& t, const uint8_t* lens, int count) {
        int maxLen = 0, blCount[16] = {0};
        for (int i = 0; i < count; ++i) { blCount[lens[i]]++; maxLen = std::max(maxLen, int(lens[i])); }
        if (maxLen == 0) { t.maxLen = 0; t.entry.assign(1, 0); return true; }
        blCount[0] = 0;
        int next[16] = {0}, code = 0;
        for (int b = 1; b <= 15; ++b) { code = (code + blCount[b - 1]) << 1; next[b] = code; }
        t.maxLen = maxLen;
        t.entry.assign(size_t(1) << maxLen, 0);
        for (int s = 0; s < count; ++s) {
            int L = lens[s];
            if (!L) continue;
            int c = next[L]++;
            int rev = 0;
            for (int i = 0; i < L; ++i) rev |= ((c >> i) & 1) << (L - 1 - i);
            for (size_t i = size_t(rev); i < t.entry.size(); i += size_t(1) << L) t.entry[i] = uint16_t(s << 4 | L);
        }
        return true;
    }
    int decode(const Table& t) {
        if (t.maxLen == 0) { bad_ = true; return -1; }
        uint16_t e = t.entry[peek(t.maxLen)];
        int L = e & 15;
        if (L == 0) { bad_ = true; return -1; }
        pos_ += L;
        return e >> 4;
    }
    bool dynamicTables() {
        int hlit = int(bits(5)) + 257, hdist = int(bits(5)) + 1, hclen = int(bits(4)) + 4;
        static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        uint8_t cl[19] = {0};
        for (int i = 0; i < hclen; ++i) cl[order[i]] = uint8_t(bits(3));
        Table clt;
        if (bad_ || !build(clt, cl, 19)) return false;
        uint8_t lens[320] = {0};
        int i = 0;
        while (i < hlit + hdist) {
            int sym = decode(clt);
            if (bad_) return false;
            if (sym < 16) lens[i++] = uint8_t(sym);
            else {
                int rep = 0;
                uint8_t val = 0;
                if (sym == 16) { if (i == 0) return false; val = lens[i - 1]; rep = 3 + int(bits(2)); }
                else if (sym == 17) rep = 3 + int(bits(3));
                else rep = 11 + int(bits(7));
                if (i + rep > hlit + hdist) return false;
                while (rep--) lens[i++] = val;
            }
        }
        return !bad_ && build(lit_, lens, hlit) && build(dist_, lens + hlit, hdist);
    }
    bool symbols() {
        static const uint8_t lenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const uint8_t distExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = decode(lit_);
            if (bad_ || sym < 0) return false;
            if (sym < 256) continue;
            if (sym == 256) return true;
            if (sym > 285) return false;
            pos_ += lenExtra[sym - 257];
            int d = decode(dist_);
            if (bad_ || d < 0 || d > 29) return false;
            pos_ += distExtra[d];
            if (pos_ > n_ * 8) return false;
        }
    }
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
    bool bad_ = false;
    Table lit_, dist_;
};

// Filters and compresses rows [y0, y1) into a raw DEFLATE stream; when `last` is false the
// stream is left open (no final block) and ends byte-aligned.
bool compressStrip(const PixelBuffer& px, int y0, int y1, bool last, std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
    size_t stride = px.stride();
    raw.resize((stride + 1) * size_t(y1 - y0));
    filterRows(px, raw.data(), y0, y1);
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    if (!c) return false;
    out.resize(libdeflate_deflate_compress_bound(c, raw.size()) + 8);
    size_t n = libdeflate_deflate_compress(c, raw.data(), raw.size(), out.data(), out.size());
    libdeflate_free_compressor(c);
    if (n == 0) return false;
    out.resize(n);
    if (last) return true;
    size_t finalHeader = 0, end = 0;
    if (!DeflateWalker(out.data(), n).walk(finalHeader, end)) return false;
    out[finalHeader >> 3] &= uint8_t(~(1u << (finalHeader & 7)));
    // An empty stored block: header bits 000 at `end`, then up to the byte boundary,
    // LEN 0000 and NLEN FFFF.
    size_t afterHeader = end + 3;
    size_t bytes = (afterHeader + 7) >> 3;
    out.resize(bytes, 0);
    if (end & 7) out[end >> 3] &= uint8_t((1u << (end & 7)) - 1);   // clear the padding bits
    for (size_t b = (end >> 3) + 1; b < bytes; ++b) out[b] = 0;
    out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

}  // namespace

std::vector<uint8_t> encode(const PixelBuffer& px) {
    if (px.width <= 0 || px.height <= 0 || (px.channels != 3 && px.channels != 4))
        throw Error("PNG encode: bad image " + std::to_string(px.width) + "x" + std::to_string(px.height) + "x" + std::to_string(px.channels));
    size_t stride = px.stride();
    if (px.data.size() < stride * size_t(px.height)) throw Error("PNG encode: the pixel buffer is short");
    size_t rawSize = (stride + 1) * size_t(px.height);
    // Strips of at least 64 KiB of pixels each, on up to 8 threads.
    int strips = int(std::clamp<size_t>(rawSize / (64 * 1024), 1, std::clamp<unsigned>(std::thread::hardware_concurrency(), 1u, 8u)));
    strips = std::min(strips, px.height);
    std::vector<std::vector<uint8_t>> parts(strips);
    std::vector<std::vector<uint8_t>> raws(strips);
    std::vector<char> ok(strips, 0);
    int per = (px.height + strips - 1) / strips;
    auto work = [&](int s) {
        int y0 = s * per, y1 = std::min(px.height, y0 + per);
        if (y0 >= y1) { ok[s] = 1; return; }
        ok[s] = compressStrip(px, y0, y1, s == strips - 1 || y1 == px.height, raws[s], parts[s]);
    };
    if (strips == 1) work(0);
    else {
        std::vector<std::thread> pool;
        for (int s = 1; s < strips; ++s) pool.emplace_back(work, s);
        work(0);
        for (auto& t : pool) t.join();
    }
    uint32_t adler = 1;
    for (auto& r : raws) adler = libdeflate_adler32(adler, r.data(), r.size());
    std::vector<uint8_t> z;
    bool joined = std::all_of(ok.begin(), ok.end(), [](char c) { return c; });
    if (joined) {
        size_t total = 6;
        for (auto& p : parts) total += p.size();
        z.reserve(total);
        z.push_back(0x78);
        z.push_back(0x01);
        for (auto& p : parts) z.insert(z.end(), p.begin(), p.end());
    } else {
        // The strip seams could not be made (never expected): one stream on this thread.
        std::vector<uint8_t> raw(rawSize);
        filterRows(px, raw.data(), 0, px.height);
        libdeflate_compressor* c = libdeflate_alloc_compressor(1);
        if (!c) throw Error("PNG encode: out of memory");
        z.resize(libdeflate_zlib_compress_bound(c, rawSize));
        size_t zn = libdeflate_zlib_compress(c, raw.data(), rawSize, z.data(), z.size());
        libdeflate_free_compressor(c);
        if (zn == 0) throw Error("PNG encode: compression failed");
        z.resize(zn);
    }
    if (joined) {
        z.push_back(uint8_t(adler >> 24));
        z.push_back(uint8_t(adler >> 16));
        z.push_back(uint8_t(adler >> 8));
        z.push_back(uint8_t(adler));
    }
    size_t zn = z.size();

    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> out(sig, sig + 8);
    out.reserve(zn + 64);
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
