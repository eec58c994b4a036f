// PNG encode (rows unfiltered, compressed on several threads by png_deflate's compressor for
// game frames) and decode (8-bit RGB and RGBA, which is what the art build writes, with
// libdeflate; anything else through SDL_image).
#include <fcntl.h>
#include <libdeflate.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "png_deflate.h"
#include "png_kernels.h"
#include "rt/errors.h"
#include "rt/file_read.h"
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

// The cores this process may run on (taskset and cgroups narrow them).
unsigned usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The Adler-32 of A followed by B, from A's and B's and B's length.
uint32_t adler32Combine(uint32_t a, uint32_t b, size_t lenB) {
    const uint32_t base = 65521;
    uint32_t rem = uint32_t(lenB % base);
    uint32_t s1 = a & 0xFFFF, s2 = (rem * s1) % base;
    uint32_t sum1 = s1 + (b & 0xFFFF) + base - 1;
    uint32_t sum2 = ((a >> 16) & 0xFFFF) + ((b >> 16) & 0xFFFF) + base - rem + s2;
    if (sum1 >= base) sum1 -= base;
    if (sum1 >= base) sum1 -= base;
    if (sum2 >= (base << 1)) sum2 -= (base << 1);
    if (sum2 >= base) sum2 -= base;
    return (sum2 << 16) | sum1;
}

}  // namespace

std::vector<uint8_t> encode(const PixelBuffer& px) {
    if (px.width <= 0 || px.height <= 0 || (px.channels != 3 && px.channels != 4))
        throw Error("PNG encode: bad image " + std::to_string(px.width) + "x" + std::to_string(px.height) + "x" +
                    std::to_string(px.channels));
    size_t stride = px.stride();
    if (px.data.size() < stride * size_t(px.height)) throw Error("PNG encode: the pixel buffer is short");
    // Rows unfiltered (game frames are flat areas and repeated edges, which matches a pixel or
    // a row back catch by themselves), in runs of rows on up to 8 threads (as many as the
    // process has cores, a run at least 256 KiB), joined at byte-aligned seams.
    size_t rawSize = (stride + 1) * size_t(px.height);
    int threads = int(std::clamp<size_t>(rawSize / (256 * 1024), 1, std::min<size_t>(8, usableCores())));
    threads = std::min(threads, px.height);
    struct Part {
        std::vector<uint8_t> out;
        uint32_t adler = 1;
        int y0 = 0, y1 = 0;
    };
    std::vector<Part> parts{size_t(threads)};
    auto run = [&](int t) {
        Part& p = parts[size_t(t)];
        p.y0 = int(int64_t(px.height) * t / threads);
        p.y1 = int(int64_t(px.height) * (t + 1) / threads);
        p.out.reserve(size_t(p.y1 - p.y0) * stride / 8 + 1024);
        detail::deflateRows(px, p.y0, p.y1, t == threads - 1, p.out);
        p.adler = detail::adlerOfRows(px, p.y0, p.y1, 1);
    };
    if (threads == 1) run(0);
    else {
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
        run(0);
        for (auto& th : pool) th.join();
    }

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
    size_t total = 6;
    for (auto& p : parts) total += p.out.size();
    z.reserve(total);
    z.push_back(0x78);
    z.push_back(0x01);
    uint32_t adler = 1;
    for (auto& p : parts) {
        z.insert(z.end(), p.out.begin(), p.out.end());
        p.out = {};
        adler = adler32Combine(adler, p.adler, (stride + 1) * size_t(p.y1 - p.y0));
    }
    put32(z, adler);
    out.reserve(out.size() + z.size() + 24);
    chunk(out, "IDAT", z.data(), z.size());
    chunk(out, "IEND", nullptr, 0);
    return out;
}

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Undoes one row's filter: raw (the filtered bytes, padded by 4) into out, with the row above
// in prev (all zeros for the first row, padded by 4). Filters that run from pixel to pixel
// write into scratch (n + 4 bytes) first: out may lie just before raw in the same buffer (rows
// are unpacked in place, leftwards), and a pixel's wide store would reach the next one's input.
template <int BPP>
bool unfilterRow(int filter, const uint8_t* raw, uint8_t* out, const uint8_t* __restrict prev, size_t n,
                 uint8_t* __restrict scratch) {
    switch (filter) {
        case 0: std::memmove(out, raw, n); return true;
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
        case 4: kernels::paeth(raw, scratch, prev, n, BPP); break;
        default: return false;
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
        } else if (!std::memcmp(type4, "tRNS", 4) ||
                   (!(type4[0] & 0x20) && std::memcmp(type4, "IHDR", 4) && std::memcmp(type4, "PLTE", 4))) {
            return false;
        }
        pos += 12 + size_t(len);
    }
    if (z.empty()) throw Error("PNG decode: no image data");
    (void)ended;  // a missing IEND after complete image data is tolerated, as libpng does
    // Inflated straight into the pixel buffer, a filter byte leading each row; the rows are
    // then unfiltered in place, each moving left over the filter bytes before it.
    size_t stride = size_t(w) * channels;
    PixelBuffer px;
    px.width = int(w);
    px.height = int(h);
    px.channels = channels;
    size_t rawSize = (stride + 1) * h;
    px.data.resize(rawSize + 4);  // 4: the last pixel is read as a whole word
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

// A PNG file of the largest picture, stored with no compression at all, is smaller.
constexpr size_t kMaxFileBytes = size_t(256) << 20;

// Deflate's best: 258 bytes from a length and a distance code of one bit each.
constexpr uint64_t kMaxInflateRatio = 1032;

// Refuses a picture bigger than the limit, or than its image data could inflate to, from
// its header and chunk lengths alone: a 69-byte file may declare 16384x16384.
void checkDeclaredSize(const uint8_t* data, size_t size) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 || std::memcmp(data, sig, 8) != 0) throw Error("PNG decode: not a PNG (no PNG signature)");
    if (size < 8 + 8 + 13 || std::memcmp(data + 12, "IHDR", 4) != 0 || be32(data + 8) != 13)
        throw Error("PNG decode: no image header");
    const uint8_t* ihdr = data + 16;
    uint32_t w = be32(ihdr), h = be32(ihdr + 4);
    int depth = ihdr[8], type = ihdr[9];
    if (w == 0 || h == 0) throw Error("PNG decode: the picture has no size");
    if (w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide) || uint64_t(w) * h > uint64_t(kMaxPixels))
        throw Error("PNG decode: the picture declares " + std::to_string(w) + "x" + std::to_string(h) +
                    " pixels, more than a picture may have (" + std::to_string(kMaxSide) + " a side, " +
                    std::to_string(kMaxPixels) + " in all)");
    int samples = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    if (depth < 1 || depth > 16) throw Error("PNG decode: the image header is not valid");
    // The filtered rows of the whole picture, one filter byte each (interlacing adds more).
    uint64_t raw = uint64_t(h) * (1 + (uint64_t(w) * samples * uint64_t(depth) + 7) / 8);
    uint64_t compressed = 0;
    for (size_t pos = 8; pos + 12 <= size;) {
        uint32_t len = be32(data + pos);
        if (len > size - pos - 12) break;  // the decoders name the damage
        if (!std::memcmp(data + pos + 4, "IDAT", 4)) compressed += len;
        if (!std::memcmp(data + pos + 4, "IEND", 4)) break;
        pos += 12 + size_t(len);
    }
    if (raw > compressed * kMaxInflateRatio + kMaxInflateRatio)
        throw Error("PNG decode: the picture declares " + std::to_string(w) + "x" + std::to_string(h) +
                    " pixels, more than its " + std::to_string(compressed) + " bytes of image data can hold");
}

}  // namespace

PixelBuffer decode(const uint8_t* data, size_t size) {
    if (!data || size < 8) throw Error("PNG decode: no data");
    checkDeclaredSize(data, size);
    PixelBuffer out;
    if (decodeFast(data, size, out)) return out;
    return decodeAnyKind(data, size);
}

namespace {
std::atomic<GeneralDecoder> generalDecoder{nullptr};
}

void setGeneralDecoder(GeneralDecoder decoder) { generalDecoder = decoder; }

PixelBuffer decodeAnyKind(const uint8_t* data, size_t size) {
    if (!data || size < 8) throw Error("PNG decode: no data");
    checkDeclaredSize(data, size);
    GeneralDecoder d = generalDecoder;
    if (!d)
        throw Error(
            "PNG decode: this kind of PNG (not 8-bit RGB or RGBA) needs the general decoder, and no backend has "
            "installed one");
    return d(data, size);
}

PixelBuffer decodeFile(const std::string& file) {
    // Opened without waiting and checked as opened: a FIFO or device put at a look picture's
    // name is refused, not waited on by a decode worker.
    FileBytes f = readRegularFile(AT_FDCWD, file, kMaxFileBytes, Links::Follow);
    if (!f.problem.empty()) throw Error("PNG decode: " + file + " " + f.problem);
    try {
        return decode(f.bytes.data(), f.bytes.size());
    } catch (const Error& e) {
        throw Error(std::string(e.what()) + " (" + file + ")");
    }
}

}  // namespace rt::png
