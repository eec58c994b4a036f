// Compiled once for each target instruction set (the file includes itself through the SIMD
// library's target loop); the dispatch at the end picks the best the CPU has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "png_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <cstdlib>
#include <cstring>

#include "png_kernels.h"

HWY_BEFORE_NAMESPACE();
namespace rt::png::kernels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// With no vector lanes on this target, the byte-at-a-time version does the work.
void Paeth(const uint8_t* raw, uint8_t* out, const uint8_t* prev, size_t n, int bpp) {
    paethPlain(raw, out, prev, n, bpp);
}
#else
// Four bytes widened to four 16-bit lanes: a pixel (and, for three bytes a pixel, one more).
void Paeth(const uint8_t* HWY_RESTRICT raw, uint8_t* HWY_RESTRICT out, const uint8_t* HWY_RESTRICT prev, size_t n,
           int bpp) {
    const hn::CappedTag<int16_t, 4> d16;
    const hn::CappedTag<uint8_t, 4> d8;
    const auto widen = [&](const uint8_t* p) { return hn::PromoteTo(d16, hn::LoadU(d8, p)); };
    const auto byteMask = hn::Set(d16, 0xFF);
    auto a = hn::Zero(d16), c = hn::Zero(d16);
    // a and c start at zero because the first pixel has no left neighbour. Each step loads and
    // stores four bytes even when bpp is 3; the next step overwrites the spare byte, and the last
    // one lands in the padding.
    for (size_t i = 0; i < n; i += size_t(bpp)) {
        const auto b = widen(prev + i), x = widen(raw + i);
        // With the estimate a + b - c, the distance to a is b - c, to b it is a - c, and to c it
        // is their sum. The sum must therefore be taken before the signs are dropped.
        auto pa = hn::Sub(b, c), pb = hn::Sub(a, c);
        const auto pc = hn::Abs(hn::Add(pa, pb));
        pa = hn::Abs(pa);
        pb = hn::Abs(pb);
        const auto smallest = hn::Min(pc, hn::Min(pa, pb));
        // Ties go to a, then b, then c, as PNG requires. For a 10, b 20 and c 12 the distances are
        // 8, 2 and 6, so b is chosen.
        const auto nearest = hn::IfThenElse(hn::Eq(smallest, pa), a, hn::IfThenElse(hn::Eq(smallest, pb), b, c));
        // The mask wraps the sum modulo 256. DemoteTo saturates, so without it a sum of 300 would
        // be stored as 255 instead of 44.
        const auto v = hn::And(hn::Add(x, nearest), byteMask);
        hn::StoreU(hn::DemoteTo(d8, v), d8, out + i);
        a = v;
        c = b;
    }
}
#endif

}  // namespace rt::png::kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace rt::png::kernels {

HWY_EXPORT(Paeth);

void paeth(const uint8_t* raw, uint8_t* out, const uint8_t* prev, size_t n, int bpp) {
    HWY_DYNAMIC_DISPATCH(Paeth)(raw, out, prev, n, bpp);
}

void paethPlain(const uint8_t* raw, uint8_t* out, const uint8_t* prev, size_t n, int bpp) {
    const size_t step = size_t(bpp);
    // Left and upper left count as zero for the first pixel, which reduces the predictor to the
    // byte above.
    for (size_t i = 0; i < step; ++i) out[i] = uint8_t(raw[i] + prev[i]);
    for (size_t i = step; i < n; ++i) {
        int a = out[i - step], b = prev[i], c = prev[i - step];
        int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        out[i] = uint8_t(raw[i] + ((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c)));
    }
}

std::vector<std::string> targets() {
    hwy::SetSupportedTargetsForTest(0);
    std::vector<std::string> names;
    for (int64_t t : hwy::SupportedAndGeneratedTargets()) names.push_back(hwy::TargetName(t));
    return names;
}

void useTarget(int index) {
    // Any earlier restriction is lifted first, so that index refers to the full list targets()
    // returns.
    hwy::SetSupportedTargetsForTest(0);
    auto all = hwy::SupportedAndGeneratedTargets();
    hwy::SetSupportedTargetsForTest(index >= 0 && index < int(all.size()) ? all[size_t(index)] : 0);
    // The dispatcher remembers its choice, so it must be updated for the next paeth call to follow
    // the new one.
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

}  // namespace rt::png::kernels
#endif
