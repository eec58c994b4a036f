/*
 * Draws 32-bit ARGB pictures and plain colours straight into a target's pixels, clipped to its
 * box. A picture is stored row by row as clear, solid and literal runs, so that an unscaled draw
 * can skip, fill or blend whole stretches at once. Any other transform samples a flat copy of the
 * pixels, which is unpacked from the runs at the first need. The kernels take the first part of a
 * row and report how far they got, and the plain loops here finish it.
 */
#include "soft_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "blend_kernels.h"

namespace rt::soft {

// Row offsets start with a 0, and addRow appends the end of each row, so h rows need h + 1 entries
// and an empty row still has valid bounds.
Image::Image(int w, int h) : w_(w), h_(h) {
    rows_.reserve(size_t(h) + 1);
    rows_.push_back(0);
}

// Rows have to come in order from the top, each with w_ pixels. A run is a header, with its kind
// in the top 2 bits and its length in the other 30, then its pixels: none for clear, one for
// solid, all for literal. Two clear pixels, four red ones and then two different ones take 1 + 2 +
// 3 = 6 words instead of 8.
void Image::addRow(const uint32_t* p) {
    size_t litStart = 0, litCount = 0;
    // Literal pixels are only counted until a clear or solid run, or the row's end, interrupts
    // them; flushing before that run is written keeps the runs in column order.
    auto flush = [&] {
        if (!litCount) return;
        data_.push_back((kLiteral << 30) | uint32_t(litCount));
        data_.insert(data_.end(), p + litStart, p + litStart + litCount);
        litCount = 0;
    };
    int x = 0;
    while (x < w_) {
        uint32_t v = p[x];
        int j = x + 1;
        if ((v >> 24) == 0) {
            while (j < w_ && (p[j] >> 24) == 0) ++j;
            flush();
            // Only alpha is compared here, so clear pixels of different colours share a run and
            // their colours are dropped.
            data_.push_back((kClear << 30) | uint32_t(j - x));
            opaque_ = false;
        } else {
            while (j < w_ && p[j] == v) ++j;
            opaque_ &= (v >> 24) == 255;
            // A solid run costs two words, so from three pixels on it beats literals. A pair would
            // save nothing and could split a literal run, which costs another header.
            if (j - x >= 3) {
                flush();
                data_.push_back((kSolid << 30) | uint32_t(j - x));
                data_.push_back(v);
            } else {
                if (!litCount) litStart = size_t(x);
                litCount += size_t(j - x);
            }
        }
        x = j;
    }
    flush();
    rows_.push_back(uint32_t(data_.size()));
    if (rows_.size() == size_t(h_) + 1) data_.shrink_to_fit();
}

// Unpacks the runs once into w_ * h_ pixels and returns that same buffer on later calls.
const std::vector<uint32_t>& Image::expanded() const {
    if (!expanded_.empty() || w_ <= 0 || h_ <= 0) return expanded_;
    expanded_.assign(size_t(w_) * h_, 0);
    for (int y = 0; y < h_; ++y) {
        uint32_t* o = expanded_.data() + size_t(y) * w_;
        for (const uint32_t *r = rowBegin(y), *e = rowEnd(y); r < e;) {
            uint32_t kind = *r >> 30, n = *r & 0x3FFFFFFFu;
            ++r;
            if (kind == kSolid) std::fill_n(o, n, *r++);
            else if (kind == kLiteral) {
                std::memcpy(o, r, size_t(n) * 4);
                r += n;
            }
            // A clear run has no branch of its own: the buffer was filled with zeros, so stepping
            // over it is enough.
            o += n;
        }
    }
    return expanded_;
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
    // Integer division rounds down at each step. White at alpha 128 over opaque black gives 255 *
    // 128 / 255 + 0 = 128 per colour, and alpha 128 + 127 = 255.
    uint32_t inv = 255 - sa;
    sb = sb * sa / 255 + inv * (d & 255) / 255;
    sg = sg * sa / 255 + inv * ((d >> 8) & 255) / 255;
    sr = sr * sa / 255 + inv * ((d >> 16) & 255) / 255;
    sa = sa + inv * (d >> 24) / 255;
    return (sa << 24) | (sr << 16) | (sg << 8) | sb;
}

// B, G, R and A as one ARGB word, as the kernels take colours.
inline uint32_t pack(uint32_t b, uint32_t g, uint32_t r, uint32_t a) { return (a << 24) | (r << 16) | (g << 8) | b; }

void blendRun(const uint32_t* s, uint32_t* d, int n, Modulate m) {
    bool modulate = !m.none();
    // Anti-aliased edges are mostly runs shorter than any vector: they skip the dispatch.
    int i = n >= 4 ? kernels::blend(s, d, n, pack(m.b, m.g, m.r, m.a), modulate) : 0;
    // Carries on from the count the kernel returned, or from 0 for a short run.
    for (; i < n; ++i) {
        uint32_t a = s[i] >> 24;
        if (a == 0) continue;
        // An opaque pixel with no modulation replaces what is under it, so the blend is skipped.
        d[i] = a == 255 && !modulate ? s[i] : over(s[i], d[i], m, modulate);
    }
}

// n pixels of one colour over d.
void fillRun(uint32_t v, uint32_t* d, int n, Modulate m) {
    bool modulate = !m.none();
    if (!modulate && (v >> 24) == 255) {
        std::fill_n(d, n, v);
        return;
    }
    uint32_t sb = v & 255, sg = (v >> 8) & 255, sr = (v >> 16) & 255, sa = v >> 24;
    if (modulate) sb = sb * m.b / 255, sg = sg * m.g / 255, sr = sr * m.r / 255, sa = sa * m.a / 255;
    if (sa == 0) return;
    // The source's part is the same for every pixel: premultiplied once.
    int i = n >= 4 ? kernels::fill(pack(sb * sa / 255, sg * sa / 255, sr * sa / 255, sa), d, n) : 0;
    // Takes v unscaled, since over() applies m itself; the scaled parts above would be modulated
    // twice.
    for (; i < n; ++i) d[i] = over(v, d[i], m, modulate);
}

}  // namespace

void fill(int x0, int y0, int x1, int y1, uint32_t argb, const Target& t) {
    // Clipped first, so the row pointers below are formed only for rows and columns inside the
    // target.
    x0 = std::max(x0, t.x0), y0 = std::max(y0, t.y0), x1 = std::min(x1, t.x1), y1 = std::min(y1, t.y1);
    if (x1 <= x0 || y1 <= y0 || (argb >> 24) == 0) return;
    for (int y = y0; y < y1; ++y) fillRun(argb, t.px + size_t(y) * t.pitch + x0, x1 - x0, {});
}

void blit(const Image& im, int x, int y, const Target& t, Modulate m) {
    if (m.a == 0) return;
    // An opaque picture drawn as it is (a backdrop) covers what is under it: copied, not blended.
    const bool copy = im.opaque() && m.none();
    int ys = std::max(t.y0, y), ye = std::min(t.y1, y + im.h());
    // With the picture at x = -5 and a clip of 0 to 100, columns 5 to 105 are visible.
    int cx0 = t.x0 - x, cx1 = t.x1 - x;  // the clip in image columns
    for (int py = ys; py < ye; ++py) {
        uint32_t* row = t.px + size_t(py) * t.pitch;
        int ix = 0;
        for (const uint32_t *r = im.rowBegin(py - y), *e = im.rowEnd(py - y); r < e && ix < cx1;) {
            uint32_t kind = *r >> 30;
            int n = int(*r & 0x3FFFFFFFu);
            ++r;
            // The visible part of the run. A run over columns 3 to 11 with cx0 = 5 starts at a =
            // 5, so a literal skips its first a - ix = 2 pixels.
            int a = std::max(ix, cx0), b = std::min(ix + n, cx1);
            if (kind == Image::kSolid) {
                if (a < b) fillRun(*r, row + (x + a), b - a, m);
                // Moves past the colour even when the run was clipped away, or it would be read as
                // the next header.
                ++r;
            } else if (kind == Image::kLiteral) {
                if (a < b && copy) std::memcpy(row + (x + a), r + (a - ix), size_t(b - a) * 4);
                else if (a < b) blendRun(r + (a - ix), row + (x + a), b - a, m);
                r += n;
            }
            ix += n;
        }
    }
}

void blitTransformed(const Image& image, const Affine& toScreen, const Target& t, Modulate m) {
    if (m.a == 0 || image.w() <= 0 || image.h() <= 0) return;
    struct Plain {
        int w, h;
        const std::vector<uint32_t>& px;
    } im{image.w(), image.h(), image.expanded()};
    float det = toScreen.a * toScreen.d - toScreen.b * toScreen.c;
    // A transform that flattens the picture to a line or a point has no inverse and covers no
    // area.
    if (std::fabs(det) < 1e-9f) return;
    Affine inv = toScreen.inverse();
    float xs[4], ys[4];
    const float cu[4] = {0, float(im.w), 0, float(im.w)}, cv[4] = {0, 0, float(im.h), float(im.h)};
    for (int k = 0; k < 4; ++k) {
        Vec2 p = toScreen.apply({cu[k], cv[k]});
        xs[k] = p.x;
        ys[k] = p.y;
    }
    // The box around the four transformed corners, rounded outwards and clipped. Under rotation it
    // also holds pixels outside the picture, which taps() rejects.
    int x0 = std::max(t.x0, int(std::floor(*std::min_element(xs, xs + 4))));
    int x1 = std::min(t.x1, int(std::ceil(*std::max_element(xs, xs + 4))));
    int y0 = std::max(t.y0, int(std::floor(*std::min_element(ys, ys + 4))));
    int y1 = std::min(t.y1, int(std::ceil(*std::max_element(ys, ys + 4))));
    // The colour factors include the modulation's alpha because shade() sums colours already
    // multiplied by their own alpha.
    float mr = m.r / 255.0f * m.a / 255.0f, mg = m.g / 255.0f * m.a / 255.0f, mb = m.b / 255.0f * m.a / 255.0f,
          ma = m.a / 255.0f;
    auto texel = [&](int i, int j) { return im.px[size_t(j) * im.w + i]; };
    // One pixel from the four texels around (u, v), premultiplied, over the pixel d.
    auto shade = [&](uint32_t& d, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, float wu, float wv) {
        if (((p00 | p10 | p01 | p11) >> 24) == 0) return;  // all four clear
        float acc[4] = {0, 0, 0, 0};
        // Weighting colour by alpha keeps the hidden colour of clear texels from bleeding into the
        // edges.
        auto add = [&](uint32_t p, float wt) {
            float a = float(p >> 24) * wt;
            acc[0] += float(p & 255) * a;
            acc[1] += float((p >> 8) & 255) * a;
            acc[2] += float((p >> 16) & 255) * a;
            acc[3] += a;
        };
        add(p00, (1 - wu) * (1 - wv));
        add(p10, wu * (1 - wv));
        add(p01, (1 - wu) * wv);
        add(p11, wu * wv);
        float sa = acc[3] * ma;  // 0..255
        // Less than half a level of alpha would round to nothing, so the pixel is left as it was.
        if (sa < 0.5f) return;
        float keep = 1 - sa / 255.0f;
        auto ch = [&](float pm, float mk, int shift) {
            float v2 = pm / 255.0f * mk + float((d >> shift) & 255) * keep;
            return uint32_t(std::min(255.0f, v2 + 0.5f)) << shift;
        };
        d = ch(acc[0], mb, 0) | ch(acc[1], mg, 8) | ch(acc[2], mr, 16) |
            (uint32_t(std::min(255.0f, sa + float(d >> 24) * keep + 0.5f)) << 24);
    };
    // Where a pixel centre falls in texel space, and the texels and weights either side of it
    // (clamped at the edges); false outside the image.
    auto taps = [](float u, int n, int& i0, int& i1, float& w) {
        if (u < 0 || u >= n) return false;
        // Texel centres lie at halves. With n = 4, u = 2.75 gives f = 2.25: texels 2 and 3, with
        // weight 0.25 on the second. At u = 3.9, f is held at 3 and both taps are texel 3.
        float f = std::clamp(u - 0.5f, 0.0f, float(n - 1));
        i0 = int(f);
        i1 = std::min(i0 + 1, n - 1);
        w = f - float(i0);
        return true;
    };
    // Whole vectors of each row go to the SIMD kernel, which shades exactly as shade() does.
    kernels::FilteredRow job;
    job.texels = im.px.data();
    job.w = im.w, job.h = im.h;
    job.a = inv.a, job.b = inv.b, job.c = inv.c, job.d = inv.d, job.tx = inv.tx, job.ty = inv.ty;
    job.mb = mb, job.mg = mg, job.mr = mr, job.ma = ma;
    // Without rotation or shear, u depends on the column alone and v on the row alone.
    if (std::fabs(toScreen.b) < 1e-6f && std::fabs(toScreen.c) < 1e-6f) {
        job.scaledOnly = true;
        // Scaled or mirrored only: the columns' taps are the same on every row.
        struct Col {
            int i0, i1;
            float w;
            bool in;
        };
        // The clipped box can be empty with x1 below x0; a negative width cast to size_t would ask
        // for a huge vector.
        std::vector<Col> cols(size_t(std::max(0, x1 - x0)));
        for (int px = x0; px < x1; ++px) {
            Col& c = cols[size_t(px - x0)];
            c.in = taps(inv.a * (px + 0.5f) + inv.tx, im.w, c.i0, c.i1, c.w);
        }
        for (int py = y0; py < y1; ++py) {
            int j0, j1;
            float wv;
            if (!taps(inv.d * (py + 0.5f) + inv.ty, im.h, j0, j1, wv)) continue;
            const uint32_t* r0 = im.px.data() + size_t(j0) * im.w;
            const uint32_t* r1 = im.px.data() + size_t(j1) * im.w;
            uint32_t* row = t.px + size_t(py) * t.pitch;
            // Starts after the pixels the kernel has done, since blending one twice would darken
            // or thicken it.
            for (int px = x0 + kernels::shadeRow(job, py, x0, x1, row); px < x1; ++px) {
                const Col& c = cols[size_t(px - x0)];
                if (c.in) shade(row[px], r0[c.i0], r0[c.i1], r1[c.i0], r1[c.i1], c.w, wv);
            }
        }
        return;
    }
    for (int py = y0; py < y1; ++py) {
        uint32_t* row = t.px + size_t(py) * t.pitch;
        float cy = py + 0.5f;
        for (int px = x0 + kernels::shadeRow(job, py, x0, x1, row); px < x1; ++px) {
            float cx = px + 0.5f;
            int i0, i1, j0, j1;
            float wu, wv;
            // With rotation or shear both coordinates change along a row, so the taps are worked
            // out for each pixel.
            if (!taps(inv.a * cx + inv.c * cy + inv.tx, im.w, i0, i1, wu) ||
                !taps(inv.b * cx + inv.d * cy + inv.ty, im.h, j0, j1, wv))
                continue;
            shade(row[px], texel(i0, j0), texel(i1, j0), texel(i0, j1), texel(i1, j1), wu, wv);
        }
    }
}

}  // namespace rt::soft
