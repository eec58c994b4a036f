/*
 * Blends images into a 32-bit frame, row by row, within the target's clip rectangle. Image::index
 * has to run again whenever the pixels change, because blit relies on its row spans to skip clear
 * ends and to copy opaque runs. Other runs go through blendRun, whose four-pixel path and
 * single-pixel path give equal results. blitTransformed works without the spans: it maps each
 * pixel centre back into the image and filters in floating point.
 */
#include "soft_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt::soft {

// Alphas 0, 255, 128, 0 give the span [1, 3), not opaque because of the 128. A wholly clear row
// ends with l = r = w, an empty span that blit passes over.
void Image::index() {
    rows.assign(size_t(h), {});
    opaque = true;
    for (int y = 0; y < h; ++y) {
        const uint32_t* p = px.data() + size_t(y) * w;
        int l = 0, r = w;
        while (l < w && (p[l] >> 24) == 0) ++l;
        while (r > l && (p[r - 1] >> 24) == 0) --r;
        bool solid = true;
        for (int x = l; x < r && solid; ++x) solid = (p[x] >> 24) == 255;
        // The ends are stored in 16 bits, so an image may be at most 65535 wide.
        rows[size_t(y)] = {uint16_t(l), uint16_t(r), solid};
        // A row with clear ends can have an opaque span, yet it still makes the image as a whole
        // not opaque.
        opaque &= solid && l == 0 && r == w;
    }
}

namespace {

// One pixel over another, as SDL's modulated blend does it: the source's colour and alpha
// scaled by the modulation, its colour by its alpha, and the destination by what is left.
inline uint32_t over(uint32_t s, uint32_t d, Modulate m, bool modulate) {
    uint32_t sb = s & 255, sg = (s >> 8) & 255, sr = (s >> 16) & 255, sa = s >> 24;
    if (modulate) {
        sb = sb * m.b / 255;
        sg = sg * m.g / 255;
        sr = sr * m.r / 255;
        sa = sa * m.a / 255;
    }
    if (sa == 0) return d;
    uint32_t inv = 255 - sa;
    // Blue 200 at alpha 128 over blue 100 gives 100 + 49 = 149, each product truncated by itself.
    // As sa and inv add up to 255, no sum passes 255 and spills into the next channel.
    sb = sb * sa / 255 + inv * (d & 255) / 255;
    sg = sg * sa / 255 + inv * ((d >> 8) & 255) / 255;
    sr = sr * sa / 255 + inv * ((d >> 16) & 255) / 255;
    sa = sa + inv * (d >> 24) / 255;
    return (sa << 24) | (sr << 16) | (sg << 8) | sb;
}

#if defined(__SSE2__)
// x / 255 for 0 <= x <= 65280, in each 16-bit lane.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8); }

// Two pixels widened to 16-bit lanes (B, G, R, A each), the same arithmetic as over().
inline __m128i over2(__m128i s, __m128i d, __m128i mod, bool modulate) {
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    if (modulate) s = div255(_mm_mullo_epi16(s, mod));
    // Copies each pixel's alpha into all four of its lanes, so one multiply scales every channel.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    __m128i pm = div255(_mm_mullo_epi16(s, a));
    // Alpha must not be multiplied by itself, so its lane takes the plain value back from s.
    pm = _mm_or_si128(_mm_andnot_si128(alphaLanes, pm), _mm_and_si128(alphaLanes, s));
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(pm, div255(_mm_mullo_epi16(d, inv)));
}
#endif

void blendRun(const uint32_t* s, uint32_t* d, int n, Modulate m) {
    bool modulate = !m.none();
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i mod = _mm_setr_epi16(short(m.b), short(m.g), short(m.r), short(m.a), short(m.b), short(m.g), short(m.r), short(m.a));
    for (; i + 4 <= n; i += 4) {
        __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i alpha = _mm_and_si128(s4, amask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;   // all clear
        // A tint or fade changes even opaque pixels, so the straight copy is only for runs without
        // modulation.
        if (!modulate && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, amask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), s4);   // all opaque
            continue;
        }
        __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = over2(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(d4, zero), mod, modulate);
        __m128i hi = over2(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(d4, zero), mod, modulate);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    // Takes the up to three pixels left over, or the whole run when SSE2 is absent.
    for (; i < n; ++i) {
        uint32_t a = s[i] >> 24;
        if (a == 0) continue;
        d[i] = a == 255 && !modulate ? s[i] : over(s[i], d[i], m, modulate);
    }
}

}  // namespace

void blit(const Image& im, int x, int y, const Target& t, Modulate m) {
    if (m.a == 0) return;
    int ys = std::max(t.y0, y), ye = std::min(t.y1, y + im.h);
    for (int py = ys; py < ye; ++py) {
        int iy = py - y;
        const Image::Span& sp = im.rows[size_t(iy)];
        // With x = 10, a span [2, 6) and a clip starting at 14, pixels 14 and 15 are drawn,
        // starting from texel 4 of the row.
        int xs = std::max(t.x0, x + sp.l), xe = std::min(t.x1, x + sp.r);
        if (xs >= xe) continue;
        const uint32_t* s = im.px.data() + size_t(iy) * im.w + (xs - x);
        uint32_t* d = t.px + size_t(py) * t.pitch + xs;
        if (sp.opaque && m.none()) std::memcpy(d, s, size_t(xe - xs) * 4);
        else blendRun(s, d, xe - xs, m);
    }
}

void blitTransformed(const Image& im, const Affine& toScreen, const Target& t, Modulate m) {
    if (m.a == 0 || im.w <= 0 || im.h <= 0) return;
    float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
    // A transform that flattens the image to a line has no usable inverse and nothing to fill.
    if (std::fabs(det) < 1e-9f) return;
    Affine inv = toScreen.inverse();
    float xs[4], ys[4];
    const float cu[4] = {0, float(im.w), 0, float(im.w)}, cv[4] = {0, 0, float(im.h), float(im.h)};
    // Turning or mirroring can put any corner outermost, so all four are mapped and their bounding
    // box, cut to the clip, limits the loops.
    for (int k = 0; k < 4; ++k) {
        Vec2 p = toScreen.apply({cu[k], cv[k]});
        xs[k] = p.x;
        ys[k] = p.y;
    }
    int x0 = std::max(t.x0, int(std::floor(*std::min_element(xs, xs + 4))));
    int x1 = std::min(t.x1, int(std::ceil(*std::max_element(xs, xs + 4))));
    int y0 = std::max(t.y0, int(std::floor(*std::min_element(ys, ys + 4))));
    int y1 = std::min(t.y1, int(std::ceil(*std::max_element(ys, ys + 4))));
    // The summed colours carry only the texels' own alpha, so the colour factors include the
    // modulation's alpha as well as its tint.
    float mr = m.r / 255.0f * m.a / 255.0f, mg = m.g / 255.0f * m.a / 255.0f, mb = m.b / 255.0f * m.a / 255.0f, ma = m.a / 255.0f;
    auto texel = [&](int i, int j) { return im.px[size_t(j) * im.w + i]; };
    for (int py = y0; py < y1; ++py) {
        uint32_t* row = t.px + size_t(py) * t.pitch;
        float cy = py + 0.5f;
        for (int px = x0; px < x1; ++px) {
            float cx = px + 0.5f;
            // Going from pixel to texel gives every covered pixel exactly one sample, with no
            // holes when the image is enlarged.
            float u = inv.a * cx + inv.c * cy + inv.tx, v = inv.b * cx + inv.d * cy + inv.ty;
            if (u < 0 || v < 0 || u >= im.w || v >= im.h) continue;
            // Bilinear between the four nearest texel centres, clamped at the edges.
            float fu = std::clamp(u - 0.5f, 0.0f, float(im.w - 1)), fv = std::clamp(v - 0.5f, 0.0f, float(im.h - 1));
            int i0 = int(fu), j0 = int(fv);
            // On the last column or row the neighbour is the same texel again, which keeps reads
            // inside the image while the weights still add up to 1.
            int i1 = std::min(i0 + 1, im.w - 1), j1 = std::min(j0 + 1, im.h - 1);
            // For u = 2.75, fu is 2.25, so texel 2 counts for three quarters and texel 3 for one
            // quarter.
            float wu = fu - i0, wv = fv - j0;
            float acc[4] = {0, 0, 0, 0};
            auto add = [&](uint32_t p, float wt) {
                // Weighting colour by alpha keeps the hidden colour of clear texels from bleeding
                // into the sprite's edges.
                float a = float(p >> 24) * wt;
                acc[0] += float(p & 255) * a;
                acc[1] += float((p >> 8) & 255) * a;
                acc[2] += float((p >> 16) & 255) * a;
                acc[3] += a;
            };
            add(texel(i0, j0), (1 - wu) * (1 - wv));
            add(texel(i1, j0), wu * (1 - wv));
            add(texel(i0, j1), (1 - wu) * wv);
            add(texel(i1, j1), wu * wv);
            float sa = acc[3] * ma;   // 0..255
            // Below half a step the alpha would round to zero, so the pixel is left as it was.
            if (sa < 0.5f) continue;
            float keep = 1 - sa / 255.0f;
            uint32_t d = row[px];
            auto ch = [&](float pm, float mk, int shift) {
                // pm is colour times alpha, up to 255 * 255: an opaque blue of 200 sums to 51000,
                // and dividing by 255 brings back 200. Adding 0.5 rounds to nearest, and the cap
                // at 255 keeps the value within its own byte.
                float v2 = pm / 255.0f * mk + float((d >> shift) & 255) * keep;
                return uint32_t(std::min(255.0f, v2 + 0.5f)) << shift;
            };
            row[px] = ch(acc[0], mb, 0) | ch(acc[1], mg, 8) | ch(acc[2], mr, 16) |
                      (uint32_t(std::min(255.0f, sa + float(d >> 24) * keep + 0.5f)) << 24);
        }
    }
}

}  // namespace rt::soft
