// PNG encode (libdeflate at a low level, rows unfiltered, strips compressed on several
// threads) and decode (8-bit RGB and RGBA, which is what the art build writes, with
// libdeflate; anything else through SDL_image).
#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>
#include <sched.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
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

// Rows [y0, y1) into out, each led by its filter type: "None" for every row. Game frames are
// flat areas and repeated edges, which the compressor's matches (a pixel back, a row back)
// catch by themselves; measured on the game's scenes, an unfiltered frame compresses in
// half the time of an "Up"-filtered one, and smaller.
void filterRows(const PixelBuffer& px, uint8_t* out, int y0, int y1) {
    size_t stride = px.stride();
    for (int y = y0; y < y1; ++y) {
        uint8_t* o = out + size_t(y - y0) * (stride + 1);
        o[0] = 0;
        std::memcpy(o + 1, px.data.data() + size_t(y) * stride, stride);
    }
}

// The cores this process may run on (taskset and cgroups narrow them).
unsigned usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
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

// What one encoding thread keeps from chunk to chunk: its compressor and buffers, so that a
// frame's worth of fresh memory is not touched (and faulted in) for every encode.
struct ChunkWork {
    libdeflate_compressor* c = nullptr;
    std::vector<uint8_t> raw, tmp, out;
    bool ok = true;
    ~ChunkWork() {
        if (c) libdeflate_free_compressor(c);
    }
};

// Compresses rows [y0, y1) and appends the raw DEFLATE data to w.out; unless `last`, the
// data is left open (no final block) and ends byte-aligned.
bool compressRows(const PixelBuffer& px, int y0, int y1, bool last, ChunkWork& w) {
    size_t stride = px.stride();
    size_t n = (stride + 1) * size_t(y1 - y0);
    w.raw.resize(n);
    filterRows(px, w.raw.data(), y0, y1);
    if (!w.c) w.c = libdeflate_alloc_compressor(1);
    if (!w.c) return false;
    size_t bound = libdeflate_deflate_compress_bound(w.c, n) + 8;
    if (w.tmp.size() < bound) w.tmp.resize(bound);
    size_t m = libdeflate_deflate_compress(w.c, w.raw.data(), n, w.tmp.data(), bound);
    if (m == 0) return false;
    uint8_t* t = w.tmp.data();
    if (last) {
        w.out.insert(w.out.end(), t, t + m);
        return true;
    }
    size_t finalHeader = 0, end = 0;
    if (!DeflateWalker(t, m).walk(finalHeader, end)) return false;
    t[finalHeader >> 3] &= uint8_t(~(1u << (finalHeader & 7)));
    // An empty stored block: header bits 000 at `end`, then up to the byte boundary,
    // LEN 0000 and NLEN FFFF.
    size_t bytes = (end + 3 + 7) >> 3;
    if (end & 7) t[end >> 3] &= uint8_t((1u << (end & 7)) - 1);   // clear the padding bits
    for (size_t i = (end >> 3) + ((end & 7) ? 1 : 0); i < bytes; ++i) t[i] = 0;
    w.out.insert(w.out.end(), t, t + bytes);
    w.out.insert(w.out.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

}  // namespace

std::vector<uint8_t> encode(const PixelBuffer& px) {
    if (px.width <= 0 || px.height <= 0 || (px.channels != 3 && px.channels != 4))
        throw Error("PNG encode: bad image " + std::to_string(px.width) + "x" + std::to_string(px.height) + "x" + std::to_string(px.channels));
    size_t stride = px.stride();
    if (px.data.size() < stride * size_t(px.height)) throw Error("PNG encode: the pixel buffer is short");
    // Chunks of about 512 KiB of rows, joined at byte-aligned seams, shared out in runs to
    // up to 8 threads (as many as the process has cores).
    int rowsPerChunk = std::max(1, int((512 * 1024) / (stride + 1)));
    int chunks = (px.height + rowsPerChunk - 1) / rowsPerChunk;
    int threads = std::clamp(int(usableCores()), 1, std::min(8, chunks));
    std::vector<ChunkWork> work(threads);
    auto run = [&](int t) {
        int c0 = int(int64_t(chunks) * t / threads), c1 = int(int64_t(chunks) * (t + 1) / threads);
        for (int c = c0; c < c1 && work[t].ok; ++c) {
            int y0 = c * rowsPerChunk, y1 = std::min(px.height, y0 + rowsPerChunk);
            work[t].ok = compressRows(px, y0, y1, c == chunks - 1, work[t]);
        }
        work[t].raw = {};
        work[t].tmp = {};
    };
    if (threads == 1) run(0);
    else {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
        run(0);
        for (auto& th : pool) th.join();
    }
    bool joined = std::all_of(work.begin(), work.end(), [](const ChunkWork& w) { return w.ok; });

    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> out(sig, sig + 8);
    uint8_t ihdr[13];
    for (int i = 0; i < 4; ++i) {
        ihdr[i] = uint8_t(uint32_t(px.width) >> (24 - 8 * i));
        ihdr[4 + i] = uint8_t(uint32_t(px.height) >> (24 - 8 * i));
    }
    ihdr[8] = 8;
    ihdr[9] = px.channels == 4 ? 6 : 2;
    ihdr[10] = ihdr[11] = ihdr[12] = 0;
    chunk(out, "IHDR", ihdr, 13);
    std::vector<uint8_t> z;
    if (joined) {
        size_t total = 6;
        for (auto& w : work) total += w.out.size();
        z.reserve(total);
        z.push_back(0x78);
        z.push_back(0x01);
        for (auto& w : work) {
            z.insert(z.end(), w.out.begin(), w.out.end());
            w.out = {};
        }
        // The checksum of the unfiltered rows, each led by its filter byte.
        uint32_t adler = 1;
        const uint8_t none = 0;
        for (int y = 0; y < px.height; ++y) {
            adler = libdeflate_adler32(adler, &none, 1);
            adler = libdeflate_adler32(adler, px.data.data() + size_t(y) * stride, stride);
        }
        put32(z, adler);
    } else {
        // The seams could not be made (never expected): one stream on this thread.
        size_t rawSize = (stride + 1) * size_t(px.height);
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
    out.reserve(out.size() + z.size() + 24);
    chunk(out, "IDAT", z.data(), z.size());
    chunk(out, "IEND", nullptr, 0);
    return out;
}

namespace {

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// A pixel's BPP bytes (and one byte after it when BPP is 3: the buffers are padded for it).
inline uint32_t load4(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

#if defined(__SSE2__)
// The Paeth filter one pixel at a time, its bytes side by side in 16-bit lanes (the way
// libpng does it): the predictor's serial dependency is per pixel, not per byte.
template <int BPP>
void paeth(const uint8_t* __restrict raw, uint8_t* __restrict out, const uint8_t* __restrict prev, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    auto widen = [&](uint32_t v) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), zero); };
    auto absolute = [&](__m128i v) {
        __m128i neg = _mm_cmplt_epi16(v, zero);
        return _mm_sub_epi16(_mm_xor_si128(v, neg), neg);
    };
    auto pick = [](__m128i cond, __m128i t, __m128i e) { return _mm_or_si128(_mm_and_si128(cond, t), _mm_andnot_si128(cond, e)); };
    __m128i a = zero, c = zero;
    for (size_t i = 0; i < n; i += BPP) {
        __m128i b = widen(load4(prev + i)), x = widen(load4(raw + i));
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        __m128i pc = absolute(_mm_add_epi16(pa, pb));
        pa = absolute(pa);
        pb = absolute(pb);
        __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        __m128i nearest = pick(_mm_cmpeq_epi16(smallest, pa), a, pick(_mm_cmpeq_epi16(smallest, pb), b, c));
        __m128i d = _mm_and_si128(_mm_add_epi16(x, nearest), _mm_set1_epi16(0xFF));
        uint32_t v = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(d, d)));
        std::memcpy(out + i, &v, 4);
        a = d;
        c = b;
    }
}
#else
template <int BPP>
void paeth(const uint8_t* __restrict raw, uint8_t* __restrict out, const uint8_t* __restrict prev, size_t n) {
    for (size_t i = 0; i < BPP; ++i) out[i] = uint8_t(raw[i] + prev[i]);
    for (size_t i = BPP; i < n; ++i) {
        int a = out[i - BPP], b = prev[i], c = prev[i - BPP];
        int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        out[i] = uint8_t(raw[i] + ((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c)));
    }
}
#endif

// Undoes one row's filter: raw (the filtered bytes, padded by 4) into out, with the row above
// in prev (all zeros for the first row, padded by 4). Filters that run from pixel to pixel
// write into scratch (n + 4 bytes) first: out may lie just before raw in the same buffer (rows
// are unpacked in place, leftwards), and a pixel's wide store would reach the next one's input.
template <int BPP>
bool unfilterRow(int filter, const uint8_t* raw, uint8_t* out, const uint8_t* __restrict prev, size_t n, uint8_t* __restrict scratch) {
    switch (filter) {
        case 0:
            std::memmove(out, raw, n);
            return true;
        case 1:
            for (size_t i = 0; i < BPP; ++i) scratch[i] = raw[i];
            for (size_t i = BPP; i < n; ++i) scratch[i] = uint8_t(raw[i] + scratch[i - BPP]);
            break;
        case 2: {
            // Each 16-byte step reads its input before writing, and out trails raw.
            size_t i = 0;
            for (; i + 16 <= n; i += 16) {
                uint8_t a[16], b[16];
                std::memcpy(a, raw + i, 16);
                std::memcpy(b, prev + i, 16);
                for (int k = 0; k < 16; ++k) a[k] = uint8_t(a[k] + b[k]);
                std::memcpy(out + i, a, 16);
            }
            for (; i < n; ++i) out[i] = uint8_t(raw[i] + prev[i]);
            return true;
        }
        case 3:
            for (size_t i = 0; i < BPP; ++i) scratch[i] = uint8_t(raw[i] + (prev[i] >> 1));
            for (size_t i = BPP; i < n; ++i) scratch[i] = uint8_t(raw[i] + ((scratch[i - BPP] + prev[i]) >> 1));
            break;
        case 4:
            paeth<BPP>(raw, scratch, prev, n);
            break;
        default:
            return false;
    }
    std::memcpy(out, scratch, n);
    return true;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The common case, decoded here: 8 bits per channel, RGB or RGBA, not interlaced, no
// transparent colour. Returns false (out untouched) for anything else, which SDL_image
// decodes; throws on damaged data.
bool decodeFast(const uint8_t* data, size_t size, PixelBuffer& out) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 + 25 || std::memcmp(data, sig, 8) != 0) return false;
    const uint8_t* ihdr = data + 8;
    if (be32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return false;
    uint32_t w = be32(ihdr + 8), h = be32(ihdr + 12);
    int depth = ihdr[16], type = ihdr[17], interlace = ihdr[20];
    if (depth != 8 || (type != 2 && type != 6) || interlace != 0 || ihdr[18] != 0 || ihdr[19] != 0) return false;
    if (w == 0 || h == 0 || w > (1u << 16) || h > (1u << 16)) return false;
    int channels = type == 6 ? 4 : 3;
    // The chunks: the image data is the IDATs joined; a transparent colour (tRNS) or an
    // unknown critical chunk leaves the file to SDL_image.
    std::vector<uint8_t> z;
    size_t pos = 8;
    bool ended = false;
    while (pos + 12 <= size) {
        uint32_t len = be32(data + pos);
        const uint8_t* type4 = data + pos + 4;
        if (len > size - pos - 12) throw Error("PNG decode: a chunk runs past the end of the data");
        uint32_t crc = be32(data + pos + 8 + len);
        if (libdeflate_crc32(0, type4, len + 4) != crc) throw Error("PNG decode: a chunk is damaged (CRC mismatch)");
        if (!std::memcmp(type4, "IDAT", 4)) {
            z.insert(z.end(), data + pos + 8, data + pos + 8 + len);
        } else if (!std::memcmp(type4, "IEND", 4)) {
            ended = true;
            break;
        } else if (!std::memcmp(type4, "tRNS", 4) || (!(type4[0] & 0x20) && std::memcmp(type4, "IHDR", 4) && std::memcmp(type4, "PLTE", 4))) {
            return false;
        }
        pos += 12 + size_t(len);
    }
    if (z.empty()) throw Error("PNG decode: no image data");
    (void)ended;   // a missing IEND after complete image data is tolerated, as libpng does
    // Inflated straight into the pixel buffer, a filter byte leading each row; the rows are
    // then unfiltered in place, each moving left over the filter bytes before it.
    size_t stride = size_t(w) * channels;
    PixelBuffer px;
    px.width = int(w);
    px.height = int(h);
    px.channels = channels;
    size_t rawSize = (stride + 1) * h;
    px.data.resize(rawSize + 4);   // 4: the last pixel is read as a whole word
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> d(libdeflate_alloc_decompressor());
    if (!d) throw Error("PNG decode: out of memory");
    size_t got = 0;
    libdeflate_result r = libdeflate_zlib_decompress(d.get(), z.data(), z.size(), px.data.data(), rawSize, &got);
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE) throw Error("PNG decode: more image data than the image holds");
    if (r != LIBDEFLATE_SUCCESS && r != LIBDEFLATE_SHORT_OUTPUT) throw Error("PNG decode: the image data is damaged");
    if (got != rawSize) throw Error("PNG decode: the image data is short");
    z = {};
    std::vector<uint8_t> zero(stride + 4, 0), scratch(stride + 4);
    uint8_t* base = px.data.data();
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = base + size_t(y) * (stride + 1);
        uint8_t* o = base + size_t(y) * stride;
        const uint8_t* prev = y ? o - stride : zero.data();
        int filter = row[0];
        bool ok = channels == 4 ? unfilterRow<4>(filter, row + 1, o, prev, stride, scratch.data())
                                : unfilterRow<3>(filter, row + 1, o, prev, stride, scratch.data());
        if (!ok) throw Error("PNG decode: unknown row filter " + std::to_string(filter));
    }
    px.data.resize(stride * h);
    out = std::move(px);
    return true;
}

PixelBuffer decodeWithSdl(const uint8_t* data, size_t size) {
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

}  // namespace

PixelBuffer decode(const uint8_t* data, size_t size) {
    if (!data || size < 8) throw Error("PNG decode: no data");
    PixelBuffer out;
    if (decodeFast(data, size, out)) return out;
    return decodeWithSdl(data, size);
}

PixelBuffer decodeAnyKind(const uint8_t* data, size_t size) { return decodeWithSdl(data, size); }

PixelBuffer decodeFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw Error("PNG decode: cannot open " + file);
    std::streamoff n = in.tellg();
    std::vector<uint8_t> d(n > 0 ? size_t(n) : 0);
    in.seekg(0);
    if (n > 0 && !in.read(reinterpret_cast<char*>(d.data()), n)) throw Error("PNG decode: cannot read " + file);
    try {
        return decode(d.data(), d.size());
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + " (" + file + ")");
    }
}

}  // namespace rt::png
