#include "resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each output pixel, the source pixels and weights: an area average when shrinking, a
// linear blend when growing. Output o's taps are tap[first[o]] up to tap[first[o + 1]], one
// flat array, so the filter loops walk memory in order.
struct Taps {
    std::vector<uint32_t> first;
    std::vector<Tap> tap;
};

Taps taps(int src, int dst) {
    Taps out;
    out.first.reserve(size_t(dst) + 1);
    out.tap.reserve(size_t(dst) * 2 + size_t(src));
    float scale = float(src) / dst;
    for (int o = 0; o < dst; ++o) {
        out.first.push_back(uint32_t(out.tap.size()));
        if (scale >= 1) {
            float a = o * scale, b = a + scale;
            for (int i = int(a); i < int(std::ceil(b)) && i < src; ++i) {
                float w = std::min(b, float(i + 1)) - std::max(a, float(i));
                if (w > 0) out.tap.push_back({i, w / scale});
            }
        } else {
            float c = (o + 0.5f) * scale - 0.5f;
            int i0 = int(std::floor(c));
            float f = c - i0;
            out.tap.push_back({std::clamp(i0, 0, src - 1), 1 - f});
            out.tap.push_back({std::clamp(i0 + 1, 0, src - 1), f});
        }
    }
    out.first.push_back(uint32_t(out.tap.size()));
    return out;
}

// One source row filtered across into W premultiplied RGBA floats. A clear pixel adds
// nothing and is skipped (art is mostly clear around its shape); a pixel with alpha is read
// in one load.
template <int CH>
void filterRow(const uint8_t* s, const Taps& tx, int W, float* m) {
    const Tap* tp = tx.tap.data();
    const uint32_t* first = tx.first.data();
    for (int x = 0; x < W; ++x, m += 4) {
        float acc0 = 0, acc1 = 0, acc2 = 0, acc3 = 0;
        for (uint32_t k = first[x], end = first[x + 1]; k < end; ++k) {
            const Tap t = tp[k];
            const uint8_t* d = s + size_t(t.index) * CH;
            uint32_t r, g, b;
            float a;
            if constexpr (CH == 4) {
                uint8_t q[4];
                std::memcpy(q, d, 4);
                if (q[3] == 0) continue;
                r = q[0], g = q[1], b = q[2];
                a = q[3] / 255.0f;
            } else {
                r = d[0], g = d[1], b = d[2];
                a = 1.0f;
            }
            acc0 += r * a * t.weight;
            acc1 += g * a * t.weight;
            acc2 += b * a * t.weight;
            acc3 += a * t.weight;
        }
        m[0] = acc0, m[1] = acc1, m[2] = acc2, m[3] = acc3;
    }
}

}  // namespace

// Each output row sums a few source rows filtered across; the two filtered last are kept
// (growing reuses them), so the working memory is a few rows, not a float copy of the image.
std::vector<uint32_t> resample(const PixelBuffer& p, int W, int H, bool& opaque) {
    int w = p.width, h = p.height, ch = p.channels;
    auto tx = taps(w, W), ty = taps(h, H);
    std::vector<float> rows[2] = {std::vector<float>(size_t(W) * 4), std::vector<float>(size_t(W) * 4)};
    int rowOf[2] = {-1, -1};
    auto filtered = [&](int y) -> const float* {
        for (int k = 0; k < 2; ++k)
            if (rowOf[k] == y) return rows[k].data();
        int k = rowOf[0] < rowOf[1] ? 0 : 1;  // rows come in order: replace the older
        rowOf[k] = y;
        const uint8_t* s = p.data.data() + size_t(y) * p.stride();
        if (ch == 4) filterRow<4>(s, tx, W, rows[k].data());
        else filterRow<3>(s, tx, W, rows[k].data());
        return rows[k].data();
    };
    std::vector<uint32_t> out(size_t(W) * H);
    std::vector<float> sum(size_t(W) * 4);
    opaque = true;
    for (int y = 0; y < H; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (uint32_t j = ty.first[y]; j < ty.first[y + 1]; ++j) {
            const Tap& t = ty.tap[j];
            const float* m = filtered(t.index);
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += m[i] * t.weight;
        }
        for (int x = 0; x < W; ++x) {
            const float* acc = &sum[size_t(x) * 4];
            float a = std::clamp(acc[3], 0.0f, 1.0f);
            uint32_t A = uint32_t(a * 255.0f + 0.5f);
            float inv = a > 0 ? 1.0f / a : 0.0f;
            auto c = [&](float v) { return uint32_t(std::clamp(v * inv, 0.0f, 255.0f) + 0.5f); };
            out[size_t(y) * W + x] = (A << 24) | (c(acc[0]) << 16) | (c(acc[1]) << 8) | c(acc[2]);
            opaque &= A == 255;
        }
    }
    return out;
}

// The size's run of frames starts again after a drawn frame that did not ask for it.
bool CopySizes::want(int W, int H, long long frame) {
    if (!drawnBefore_) return true;
    Asked* a = nullptr;
    for (auto& x : asked_)
        if (x.w == W && x.h == H) a = &x;
    if (!a) {
        a = &*std::min_element(asked_.begin(), asked_.end(), [](auto& x, auto& y) { return x.last < y.last; });
        *a = {W, H, frame, frame};
    } else {
        if (a->last < frame - 1) a->since = frame;
        a->last = frame;
    }
    return frame - a->since >= 2;
}

}  // namespace rt
