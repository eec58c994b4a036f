#include "distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// Squared Euclidean distance transform in one dimension (Felzenszwalb and Huttenlocher).
void edt1d(const float* f, float* d, int n, int* v, float* z) {
    const float inf = std::numeric_limits<float>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    auto sep = [&](int q, int p) { return ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * (q - p)); };
    for (int q = 1; q < n; ++q) {
        float s = sep(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = sep(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        float dq = float(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

// Squared distances down each column, then along each row (the transform is separable), and
// the root taken at the end.
std::vector<float> distanceField(const std::vector<uint8_t>& inside, int w, int h) {
    const float inf = 1e20f;
    std::vector<float> g(size_t(w) * h);
    for (size_t i = 0; i < g.size(); ++i) g[i] = inside[i] ? 0 : inf;
    int n = std::max(w, h);
    std::vector<float> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = g[size_t(y) * w + x];
        edt1d(f.data(), d.data(), h, v.data(), z.data());
        for (int y = 0; y < h; ++y) g[size_t(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        float* row = &g[size_t(y) * w];
        std::copy(row, row + w, f.begin());
        edt1d(f.data(), d.data(), w, v.data(), z.data());
        for (int x = 0; x < w; ++x) row[x] = std::sqrt(d[x]);
    }
    return g;
}

}  // namespace rt
