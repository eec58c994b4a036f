/*
 * Turns rows of pixels into raw deflate data and computes the Adler-32 of the same bytes. A
 * Deflater collects literal and match tokens row by row and cuts them into blocks at row ends;
 * each block counts its symbols, derives length-limited Huffman codes, then writes the code tables
 * and tokens through a BitWriter. Matches look back just one pixel or one row, so there is no
 * search structure. Runs of rows can be compressed independently and concatenated in order,
 * because a run that isn't the last ends byte-aligned without the final-block flag.
 */
#include "png_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace rt::png::detail {

namespace {

constexpr int kMaxBits = 15;
constexpr size_t kBlockTokens = 16384;  // a dynamic Huffman block each

// Index i stands for symbol 257 + i, whose lengths start here and are told apart by kLenExtra[i]
// further bits: 13 and 14 share symbol 266, with the extra bit 0 or 1.
const uint16_t kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The length symbol (257..285) of every match length 3..258.
const std::array<uint16_t, 259> kLenSymbol = [] {
    std::array<uint16_t, 259> t{};
    for (int s = 0; s < 29; ++s)
        for (int l = kLenBase[s]; l < (s == 28 ? 259 : kLenBase[s + 1]); ++l) t[size_t(l)] = uint16_t(257 + s);
    t[258] = 285;
    return t;
}();

// Scans down to the last base not above d, so d must be at least 1 to stop inside the table; 5761
// gives symbol 24, base 4097.
int distSymbol(uint32_t d) {
    int s = 29;
    while (kDistBase[s] > d) --s;
    return s;
}

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Fewer than 32 bits are pending between calls, so up to 32 more fit in the accumulator. v
    // must have no bits set above its low k, or they would corrupt what follows.
    void put(uint32_t v, int k) {
        acc_ |= uint64_t(v) << n_;
        n_ += k;
        if (n_ >= 32) {
            uint8_t b[4] = {uint8_t(acc_), uint8_t(acc_ >> 8), uint8_t(acc_ >> 16), uint8_t(acc_ >> 24)};
            out_.insert(out_.end(), b, b + 4);
            acc_ >>= 32;
            n_ -= 32;
        }
    }
    // Pads with zero bits to the byte and writes out what is left.
    void flush() {
        while (n_ > 0) {
            out_.push_back(uint8_t(acc_));
            acc_ >>= 8;
            n_ = std::max(0, n_ - 8);
        }
        acc_ = 0;
        n_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int n_ = 0;
};

// Code lengths (at most maxBits) for the symbols' frequencies: a Huffman tree, its overlong
// codes folded back (as miniz does), the most frequent symbols given the shortest codes. One
// used symbol still gets a complete code of two one-bit codes.
void codeLengths(const uint32_t* freq, int n, int maxBits, uint8_t* len) {
    std::fill(len, len + n, uint8_t(0));
    std::vector<std::pair<uint32_t, int>> syms;
    for (int i = 0; i < n; ++i)
        if (freq[i]) syms.push_back({freq[i], i});
    if (syms.empty()) return;
    if (syms.size() == 1) {
        len[syms[0].second] = 1;
        len[syms[0].second == 0 ? 1 : 0] = 1;
        return;
    }
    std::sort(syms.begin(), syms.end());
    int m = int(syms.size());
    std::vector<uint64_t> w(size_t(2 * m - 1));
    std::vector<int> parent(size_t(2 * m - 1), -1);
    for (int i = 0; i < m; ++i) w[size_t(i)] = syms[size_t(i)].first;
    int leaf = 0, node = m;
    for (int next = m; next < 2 * m - 1; ++next) {
        int pick[2];
        // Leaves are sorted by weight and merged nodes are made in nondecreasing weight, so the
        // lighter of the two queue heads is the lightest node left. Frequencies 1, 1, 2, 4 merge
        // to 2, 4 and 8 and give depths 3, 3, 2, 1.
        for (int& p : pick) p = (leaf < m && (node >= next || w[size_t(leaf)] <= w[size_t(node)])) ? leaf++ : node++;
        w[size_t(next)] = w[size_t(pick[0])] + w[size_t(pick[1])];
        parent[size_t(pick[0])] = parent[size_t(pick[1])] = next;
    }
    std::vector<int> depth(size_t(2 * m - 1), 0);
    int count[64] = {0};
    for (int i = 2 * m - 3; i >= 0; --i) depth[size_t(i)] = depth[size_t(parent[size_t(i)])] + 1;
    for (int i = 0; i < m; ++i) ++count[std::min(depth[size_t(i)], 63)];
    for (int i = maxBits + 1; i < 64; ++i) {
        count[maxBits] += count[i];
        count[i] = 0;
    }
    uint32_t total = 0;
    for (int i = maxBits; i > 0; --i) total += uint32_t(count[i]) << (maxBits - i);
    // Folding can leave the code oversubscribed: total counts units of 2^-maxBits and must come to
    // exactly 2^maxBits. Each pass drops one longest code and splits a shorter one into two that
    // are a bit longer, which keeps the number of codes and lowers total by one.
    while (total != (1u << maxBits)) {
        --count[maxBits];
        for (int i = maxBits - 1; i > 0; --i)
            if (count[i]) {
                --count[i];
                count[i + 1] += 2;
                break;
            }
        --total;
    }
    int k = 0;
    for (int l = maxBits; l >= 1; --l)
        for (int c = 0; c < count[l]; ++c) len[syms[size_t(k++)].second] = uint8_t(l);
}

// Canonical codes for the lengths, bit-reversed for writing from the low bit up.
void canonicalCodes(const uint8_t* len, int n, uint16_t* code) {
    int blCount[16] = {0}, next[16] = {0};
    for (int i = 0; i < n; ++i) ++blCount[len[i]];
    blCount[0] = 0;
    for (int b = 1, c = 0; b <= 15; ++b) {
        c = (c + blCount[b - 1]) << 1;
        next[b] = c;
    }
    // Lengths 1, 2, 3, 3 give codes 0, 10, 110, 111, stored reversed as 0, 01, 011, 111, since
    // deflate sends Huffman codes from their top bit while BitWriter sends low bits first.
    for (int i = 0; i < n; ++i) {
        int l = len[i];
        if (!l) continue;
        uint32_t c = uint32_t(next[l]++), r = 0;
        for (int b = 0; b < l; ++b) r |= ((c >> b) & 1) << (l - 1 - b);
        code[i] = uint16_t(r);
    }
}

// A token: a literal byte, or a match (the top bit) of a length with distance kind 0 (a pixel
// back) or 1 (a row back).
constexpr uint32_t kMatch = 0x80000000u;

class Deflater {
public:
    Deflater(const PixelBuffer& px, std::vector<uint8_t>& out) : px_(px), bits_(out) {
        stride_ = px.stride();
        bpp_ = size_t(px.channels);
        dist_[0] = uint32_t(bpp_);
        // One more than the stride, because each row in the stream is led by its filter byte.
        dist_[1] = uint32_t(stride_ + 1);
        above_ = stride_ + 1 <= 32768;  // a row back must lie in the window
        for (int k = 0; k < 2; ++k) distSym_[k] = distSymbol(dist_[k]);
        tokens_.reserve(kBlockTokens + 300);
    }

    void rows(int y0, int y1, bool last) {
        for (int y = y0; y < y1; ++y) {
            tokens_.push_back(0);  // the row's filter: none
            const uint8_t* row = px_.data.data() + size_t(y) * stride_;
            // Tests y > 0 rather than y > y0: a run's first row may match the last row of the run
            // before it, which the decoder has in its window once the runs are joined.
            const uint8_t* up = (y > 0 && above_) ? row - stride_ : nullptr;
            size_t c = 0;
            while (c < stride_) {
                // A match stops at the row's end, so it never covers the next filter byte, which
                // isn't in the pixel buffer.
                size_t maxLen = std::min<size_t>(258, stride_ - c);
                size_t l1 = 0, l2 = 0;
                if (maxLen >= 3) {
                    if (up) l1 = common(row + c, up + c, maxLen);
                    // Before a full pixel has passed, this distance would reach the filter byte or
                    // beyond. The match may overlap itself: a flat first row in RGBA is four
                    // literals, then matches at distance 4.
                    if (c >= bpp_) l2 = common(row + c, row + c - bpp_, maxLen);
                }
                if (l1 >= 3 && l1 >= l2) {
                    tokens_.push_back(kMatch | uint32_t(l1) << 1 | 1);
                    c += l1;
                } else if (l2 >= 3) {
                    tokens_.push_back(kMatch | uint32_t(l2) << 1);
                    c += l2;
                } else {
                    tokens_.push_back(row[c]);
                    ++c;
                }
            }
            // The last row's tokens are left for the block after the loop, which carries the final
            // flag.
            if (tokens_.size() >= kBlockTokens && y + 1 < y1) block(false);
        }
        block(last);
        if (!last) {
            bits_.put(0, 3);  // an empty stored block: byte-aligned, LEN 0, NLEN 0xFFFF
            bits_.flush();
            // Emits 00 00 FF FF, low byte first; the flush before it puts LEN on a byte boundary.
            bits_.put(0xFFFF0000u, 32);
        }
        bits_.flush();
    }

private:
    static size_t common(const uint8_t* a, const uint8_t* b, size_t maxLen) {
        size_t n = 0;
        while (n + 8 <= maxLen) {
            uint64_t x, y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            // The lowest differing bit marks the first differing byte on a little-endian machine:
            // x ^ y of 0x50000 has 16 trailing zeros, so two more bytes match.
            if (x != y) return n + size_t(__builtin_ctzll(x ^ y) >> 3);
            n += 8;
        }
        while (n < maxLen && a[n] == b[n]) ++n;
        return n;
    }

    void block(bool final) {
        uint32_t lf[286] = {0}, df[30] = {0};
        for (uint32_t t : tokens_) {
            if (t & kMatch) {
                ++lf[kLenSymbol[(t & ~kMatch) >> 1]];
                ++df[distSym_[t & 1]];
            } else {
                ++lf[t];
            }
        }
        lf[256] = 1;
        uint8_t ll[286], dl[30];
        codeLengths(lf, 286, kMaxBits, ll);
        codeLengths(df, 30, kMaxBits, dl);
        if (std::all_of(dl, dl + 30, [](uint8_t v) { return v == 0; })) dl[0] = dl[1] = 1;  // no matches: a formal code
        uint16_t lc[286] = {0}, dc[30] = {0};
        canonicalCodes(ll, 286, lc);
        canonicalCodes(dl, 30, dc);
        header(final, ll, dl);
        for (uint32_t t : tokens_) {
            if (t & kMatch) {
                uint32_t len = (t & ~kMatch) >> 1;
                int s = kLenSymbol[len];
                bits_.put(lc[s], ll[s]);
                if (kLenExtra[s - 257]) bits_.put(len - kLenBase[s - 257], kLenExtra[s - 257]);
                int k = int(t & 1), d = distSym_[k];
                bits_.put(dc[d], dl[d]);
                if (kDistExtra[d]) bits_.put(dist_[k] - kDistBase[d], kDistExtra[d]);
            } else {
                bits_.put(lc[t], ll[t]);
            }
        }
        bits_.put(lc[256], ll[256]);
        tokens_.clear();
    }

    void header(bool final, const uint8_t* ll, const uint8_t* dl) {
        int hlit = 286, hdist = 30;
        while (hlit > 257 && !ll[hlit - 1]) --hlit;
        while (hdist > 1 && !dl[hdist - 1]) --hdist;
        // Literal and distance lengths form one sequence, so a run may cross from one to the
        // other; 286 + 30 is the largest size.
        uint8_t all[316];
        std::memcpy(all, ll, size_t(hlit));
        std::memcpy(all + hlit, dl, size_t(hdist));
        int n = hlit + hdist;
        // The lengths, run-length coded: 16 repeats the last 3-6 times, 17 and 18 are runs of
        // 3-10 and 11-138 zeros.
        std::vector<std::pair<uint8_t, uint8_t>> rle;  // symbol, extra bits' value
        for (int i = 0; i < n;) {
            int v = all[i], run = 1;
            while (i + run < n && all[i + run] == v) ++run;
            if (v == 0) {
                int left = run;
                // 150 zeros become 18 with 127 (138 zeros) and 18 with 1 (12 zeros).
                while (left >= 11) {
                    int r = std::min(left, 138);
                    rle.push_back({18, uint8_t(r - 11)});
                    left -= r;
                }
                if (left >= 3) {
                    rle.push_back({17, uint8_t(left - 3)});
                    left = 0;
                }
                while (left-- > 0) rle.push_back({0, 0});
            } else {
                // The value goes out once before any 16 can repeat it: eight 5s become 5, 16 with
                // 3 (six more), and 5.
                rle.push_back({uint8_t(v), 0});
                int left = run - 1;
                while (left >= 3) {
                    int r = std::min(left, 6);
                    rle.push_back({16, uint8_t(r - 3)});
                    left -= r;
                }
                while (left-- > 0) rle.push_back({uint8_t(v), 0});
            }
            i += run;
        }
        uint32_t cf[19] = {0};
        for (auto& [s, e] : rle) ++cf[s];
        uint8_t cl[19];
        // Limited to 7 because these lengths are themselves written in 3 bits each.
        codeLengths(cf, 19, 7, cl);
        uint16_t cc[19] = {0};
        canonicalCodes(cl, 19, cc);
        static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int hclen = 19;
        while (hclen > 4 && !cl[order[hclen - 1]]) --hclen;
        bits_.put(final ? 1 : 0, 1);
        bits_.put(2, 2);  // dynamic Huffman codes
        bits_.put(uint32_t(hlit - 257), 5);
        bits_.put(uint32_t(hdist - 1), 5);
        bits_.put(uint32_t(hclen - 4), 4);
        for (int i = 0; i < hclen; ++i) bits_.put(cl[order[i]], 3);
        for (auto& [s, e] : rle) {
            bits_.put(cc[s], cl[s]);
            if (s == 16) bits_.put(e, 2);
            else if (s == 17) bits_.put(e, 3);
            else if (s == 18) bits_.put(e, 7);
        }
    }

    const PixelBuffer& px_;
    BitWriter bits_;
    size_t stride_ = 0, bpp_ = 0;
    uint32_t dist_[2] = {0, 0};
    int distSym_[2] = {0, 0};
    bool above_ = true;
    std::vector<uint32_t> tokens_;
};

}  // namespace

// Appends to out. Just the stream's last run may set last, or a decoder would stop early.
void deflateRows(const PixelBuffer& px, int y0, int y1, bool last, std::vector<uint8_t>& out) {
    Deflater(px, out).rows(y0, y1, last);
}

// Feeds a zero filter byte before each row, matching the literal 0 that rows() puts there. Seeded
// with 1, the sums of separate runs can be combined by the caller.
uint32_t adlerOfRows(const PixelBuffer& px, int y0, int y1, uint32_t adler) {
    const uint8_t none = 0;
    size_t stride = px.stride();
    for (int y = y0; y < y1; ++y) {
        adler = libdeflate_adler32(adler, &none, 1);
        adler = libdeflate_adler32(adler, px.data.data() + size_t(y) * stride, stride);
    }
    return adler;
}

}  // namespace rt::png::detail
