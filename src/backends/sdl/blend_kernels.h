// The blend kernels of the software renderer's blits, written once over portable SIMD and
// compiled for each instruction set the CPU may have (SSSE3, SSE4, AVX2 and AVX-512 on x86;
// NEON and SVE on arm64); the best one the running CPU has is chosen at the first call. Each
// does the whole vectors of a run and returns how many pixels it did: the rest of the run
// (fewer than one vector) is the caller's, through the plain per-pixel blend that is also
// the kernels' reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt::soft::kernels {

// Source pixels over destination pixels, the source's channels first scaled by the
// modulation (B, G, R, A packed as one ARGB word) when modulate is set.
int blend(const uint32_t* s, uint32_t* d, int n, uint32_t modulation, bool modulate);

// One premultiplied colour (its B, G, R, A packed as ARGB) over n destination pixels, each
// keeping 255 - alpha of itself.
int fill(uint32_t premultiplied, uint32_t* d, int n);

// One row of a picture drawn through an affine mapping with bilinear filtering, as the plain
// transformed blit shades it (the same float operations in the same order, so the same bytes).
struct FilteredRow {
    const uint32_t* texels = nullptr;  // the picture's pixels, row after row
    int w = 0, h = 0;
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // screen to picture
    bool scaledOnly = false;  // b and c left out: the plain blit's path for scaled pictures
    float mb = 1, mg = 1, mr = 1, ma = 1;  // modulation, colour already times alpha
};
// Shades row[x0, x1) of screen row py; returns how many pixels from x0 it did.
int shadeRow(const FilteredRow& job, int py, int x0, int x1, uint32_t* row);

// For tests: the instruction sets these kernels were compiled for that this CPU has, and a
// way to make the kernels use one of them (by its index in that list), the best again
// (kBest), or none, leaving every pixel to the plain code (kNone).
std::vector<std::string> targets();
constexpr int kBest = -1, kNone = -2;
void useTarget(int index);

}  // namespace rt::soft::kernels
