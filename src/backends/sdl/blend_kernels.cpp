// Compiled once for each target instruction set (the file includes itself through the SIMD
// library's target loop); the dispatch at the end picks the best the CPU has.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each target, so the name has to change
// together with the file's own.
#define HWY_TARGET_INCLUDE "blend_kernels.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include "blend_kernels.h"

// Switches on the current target's instructions for the functions up to HWY_AFTER_NAMESPACE. Code
// using the vector operations has to stay between the two.
HWY_BEFORE_NAMESPACE();
namespace rt::soft::kernels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
// One lane cannot hold a pixel's four channels: on a CPU with no vectors at all, the plain
// blend does every pixel.
int Blend(const uint32_t*, uint32_t*, int, uint32_t, bool) { return 0; }
// The result counts the pixels handled, so 0 leaves the whole row to the caller.
int Fill(uint32_t, uint32_t*, int) { return 0; }
int ShadeRow(const FilteredRow&, int, int, int, uint32_t*) { return 0; }
#else
using D32 = hn::ScalableTag<uint32_t>;
using D8 = hn::Repartition<uint8_t, D32>;
using DH8 = hn::Half<D8>;
using D16 = hn::Rebind<uint16_t, DH8>;
using V16 = hn::Vec<D16>;

// Back to bytes: every lane holds 0..255 by now, so the signed narrowing loses nothing.
HWY_INLINE hn::Vec<DH8> Narrow(V16 v) {
    const DH8 dh8;
    const hn::Rebind<int16_t, DH8> di16;
    // The narrowing clamps signed lanes to 0..255. A lane of 32768 or more would read as negative
    // here and come out as 0.
    return hn::DemoteTo(dh8, hn::BitCast(di16, v));
}

// x / 255 rounded down, for 0 <= x <= 65280, in each 16-bit lane.
HWY_INLINE V16 Div255(V16 x) {
    const D16 d16;
    // The kernels pass products of two bytes, at most 255 * 255 = 65025. That gives 65025 + 1 +
    // 254 = 65280, which still fits 16 bits and shifts down to 255. For 254 the sum is 255 and the
    // result 0; for 255 it is 256 and the result 1.
    return hn::ShiftRight<8>(hn::Add(hn::Add(x, hn::Set(d16, 1)), hn::ShiftRight<8>(x)));
}

// Each pixel's alpha (lane 3 of its four 16-bit lanes) in all four of its lanes.
HWY_INLINE V16 SpreadAlpha(V16 v) {
    const D16 d16;
    const hn::Repartition<uint8_t, D16> d8;
    // Bytes 6 and 7 are lane 3, the first pixel's alpha; 14 and 15 are the second's. The lookup
    // works inside each 128-bit block, so the same 16 indices, repeated per block, serve any
    // vector width.
    alignas(16) static constexpr uint8_t kIdx[16] = {6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15};
    return hn::BitCast(d16, hn::TableLookupBytes(hn::BitCast(d8, v), hn::LoadDup128(d8, kIdx)));
}

// The same arithmetic as the plain blend, in 16-bit lanes: modulated, premultiplied by its
// alpha (the alpha lane itself kept), plus the destination scaled by 255 - alpha.
HWY_INLINE V16 Over(V16 s, V16 dst, V16 mod, bool modulate, hn::Mask<D16> alphaLanes) {
    const D16 d16;
    if (modulate) s = Div255(hn::Mul(s, mod));
    const V16 a = SpreadAlpha(s);
    // The alpha lane is left out of the multiplication, which would otherwise square the alpha.
    // With colour 200, alpha 128 and destination 100, pm is 25600 / 255 = 100 and the destination
    // adds 12700 / 255 = 49, giving 149. The two parts are at most a and 255 - a, so the sum never
    // passes 255.
    const V16 pm = hn::IfThenElse(alphaLanes, s, Div255(hn::Mul(s, a)));
    return hn::Add(pm, Div255(hn::Mul(dst, hn::Sub(hn::Set(d16, 255), a))));
}

// Marks lanes 3 and 7 of every 128-bit block, where the alpha sits when a pixel's bytes run blue,
// green, red, alpha.
HWY_INLINE hn::Mask<D16> AlphaLanes() {
    const D16 d16;
    alignas(16) static constexpr uint16_t kLanes[8] = {0, 0, 0, 1, 0, 0, 0, 1};
    return hn::Eq(hn::LoadDup128(d16, kLanes), hn::Set(d16, 1));
}

// Spreads one packed pixel over 16-bit lanes in the order that widened row pixels have: 0x80402010
// becomes 16, 32, 64, 128. Two copies fill a 128-bit block, which is then repeated across the
// vector.
HWY_INLINE V16 Widen(uint32_t bgra) {
    const D16 d16;
    alignas(16) const uint16_t lanes[8] = {
        uint16_t(bgra & 255), uint16_t((bgra >> 8) & 255), uint16_t((bgra >> 16) & 255), uint16_t(bgra >> 24),
        uint16_t(bgra & 255), uint16_t((bgra >> 8) & 255), uint16_t((bgra >> 16) & 255), uint16_t(bgra >> 24)};
    return hn::LoadDup128(d16, lanes);
}

// Returns how many pixels from the start are done, always whole vectors: with 4 lanes and n = 10
// it returns 8, and the last 2 are the caller's. The source is not premultiplied. The two rows
// must not overlap, as HWY_RESTRICT promises the compiler.
int Blend(const uint32_t* HWY_RESTRICT s, uint32_t* HWY_RESTRICT d, int n, uint32_t modulation, bool modulate) {
    const D32 d32;
    const D8 d8;
    const DH8 dh8;
    const D16 d16;
    const int lanes = int(hn::Lanes(d32));
    const auto amask = hn::Set(d32, 0xFF000000u), zero = hn::Zero(d32);
    const V16 mod = Widen(modulation);
    const auto alphaLanes = AlphaLanes();
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        const auto s4 = hn::LoadU(d32, s + i);
        const auto alpha = hn::And(s4, amask);
        // Holds with modulation too, since an alpha of 0 stays 0 and the destination is then kept
        // unchanged.
        if (hn::AllTrue(d32, hn::Eq(alpha, zero))) continue;  // all clear
        // A plain copy is right only without modulation, which could change the colour or lower
        // the alpha.
        if (!modulate && hn::AllTrue(d32, hn::Eq(alpha, amask))) {
            hn::StoreU(s4, d32, d + i);  // all opaque
            continue;
        }
        const auto s8 = hn::BitCast(d8, s4), d8v = hn::BitCast(d8, hn::LoadU(d32, d + i));
        // Widening doubles the size, so the lower and upper halves of the vector are blended
        // separately. Combine below takes the upper half first.
        const V16 lo = Over(hn::PromoteTo(d16, hn::LowerHalf(dh8, s8)), hn::PromoteTo(d16, hn::LowerHalf(dh8, d8v)),
                            mod, modulate, alphaLanes);
        const V16 hi = Over(hn::PromoteTo(d16, hn::UpperHalf(dh8, s8)), hn::PromoteTo(d16, hn::UpperHalf(dh8, d8v)),
                            mod, modulate, alphaLanes);
        const auto out = hn::Combine(d8, Narrow(hi), Narrow(lo));
        hn::StoreU(hn::BitCast(d32, out), d32, d + i);
    }
    return i;
}

// The colour must come already multiplied by its alpha, so that no channel exceeds it and the sum
// stays within 255. With alpha 128 and red 64 over a red of 200, inv is 127 and the result is 64 +
// 25400 / 255 = 64 + 99 = 163. Returns the pixels done, as Blend does.
int Fill(uint32_t premultiplied, uint32_t* HWY_RESTRICT d, int n) {
    const D32 d32;
    const D8 d8;
    const DH8 dh8;
    const D16 d16;
    const int lanes = int(hn::Lanes(d32));
    const V16 pm = Widen(premultiplied);
    const V16 inv = hn::Set(d16, uint16_t(255 - (premultiplied >> 24)));
    int i = 0;
    for (; i + lanes <= n; i += lanes) {
        const auto d8v = hn::BitCast(d8, hn::LoadU(d32, d + i));
        const V16 lo = hn::Add(pm, Div255(hn::Mul(hn::PromoteTo(d16, hn::LowerHalf(dh8, d8v)), inv)));
        const V16 hi = hn::Add(pm, Div255(hn::Mul(hn::PromoteTo(d16, hn::UpperHalf(dh8, d8v)), inv)));
        hn::StoreU(hn::BitCast(d32, hn::Combine(d8, Narrow(hi), Narrow(lo))), d32, d + i);
    }
    return i;
}

// Maps each pixel centre of row py into the picture, mixes the four nearest texels and blends the
// result over the row. row is indexed by px itself, not from x0. The result counts pixels from x0
// in whole vectors, including those skipped as outside or clear.
int ShadeRow(const FilteredRow& j, int py, int x0, int x1, uint32_t* HWY_RESTRICT row) {
    const hn::ScalableTag<float> df;
    const hn::RebindToSigned<decltype(df)> di;
    const hn::RebindToUnsigned<decltype(df)> du;
    using VF = hn::Vec<decltype(df)>;
    using VU = hn::Vec<decltype(du)>;
    const int lanes = int(hn::Lanes(df));
    const float cy = float(py) + 0.5f;
    const VF half = hn::Set(df, 0.5f), zero = hn::Zero(df), one = hn::Set(df, 1.0f), c255 = hn::Set(df, 255.0f);
    const VF fw = hn::Set(df, float(j.w)), fh = hn::Set(df, float(j.h));
    const VF lastU = hn::Set(df, float(j.w - 1)), lastV = hn::Set(df, float(j.h - 1));
    const auto lastI = hn::Set(di, j.w - 1), lastJ = hn::Set(di, j.h - 1), width = hn::Set(di, j.w),
               oneI = hn::Set(di, 1);
    const VF a = hn::Set(df, j.a), b = hn::Set(df, j.b), tx = hn::Set(df, j.tx), ty = hn::Set(df, j.ty);
    // When the job only scales and moves, v does not depend on x, so one value serves the whole
    // row.
    const VF cTerm = hn::Set(df, j.c * cy), dTerm = hn::Set(df, j.d * cy), vScaled = hn::Set(df, j.d * cy + j.ty);
    const VF mb = hn::Set(df, j.mb), mg = hn::Set(df, j.mg), mr = hn::Set(df, j.mr), ma = hn::Set(df, j.ma);
    const VU byte = hn::Set(du, 255u);
    auto channel = [&](VU p, int shift) {
        return hn::ConvertTo(df, hn::BitCast(di, hn::And(hn::ShiftRightSame(p, shift), byte)));
    };
    int px = x0;
    for (; px + lanes <= x1; px += lanes) {
        const VF cx = hn::Add(hn::ConvertTo(df, hn::Iota(di, px)), half);
        VF u, v;
        if (j.scaledOnly) {
            u = hn::Add(hn::Mul(a, cx), tx);
            v = vScaled;
        } else {
            u = hn::Add(hn::Add(hn::Mul(a, cx), cTerm), tx);
            v = hn::Add(hn::Add(hn::Mul(b, cx), dTerm), ty);
        }
        const auto inside = hn::And(hn::And(hn::Ge(u, zero), hn::Lt(u, fw)), hn::And(hn::Ge(v, zero), hn::Lt(v, fh)));
        if (hn::AllFalse(df, inside)) continue;
        // Lanes outside the picture get taps of their own too, only to keep every read inside.
        u = hn::IfThenElse(inside, u, half);
        v = hn::IfThenElse(inside, v, half);
        // Texel centres lie at halves, hence the shift by 0.5, and the clamp repeats the edge
        // texels. In a picture 4 wide, u = 2.25 gives 1.75, so texels 1 and 2 with weights 0.25
        // and 0.75; u = 3.8 is clamped to 3, where both taps are texel 3.
        const VF fu = hn::Min(hn::Max(hn::Sub(u, half), zero), lastU);
        const VF fv = hn::Min(hn::Max(hn::Sub(v, half), zero), lastV);
        // The conversion cuts towards zero, which equals rounding down because the clamp has
        // removed negative values.
        const auto i0 = hn::ConvertTo(di, fu), j0 = hn::ConvertTo(di, fv);
        const auto i1 = hn::Min(hn::Add(i0, oneI), lastI), j1 = hn::Min(hn::Add(j0, oneI), lastJ);
        const VF wu = hn::Sub(fu, hn::ConvertTo(df, i0)), wv = hn::Sub(fv, hn::ConvertTo(df, j0));
        const auto row0 = hn::Mul(j0, width), row1 = hn::Mul(j1, width);
        const VU p00 = hn::GatherIndex(du, j.texels, hn::Add(row0, i0));
        const VU p10 = hn::GatherIndex(du, j.texels, hn::Add(row0, i1));
        const VU p01 = hn::GatherIndex(du, j.texels, hn::Add(row1, i0));
        const VU p11 = hn::GatherIndex(du, j.texels, hn::Add(row1, i1));
        // The four taps are or-ed together, so the top byte is 0 only when all of them are fully
        // clear. Such pixels keep their destination.
        const VU anyAlpha = hn::ShiftRight<24>(hn::Or(hn::Or(p00, p10), hn::Or(p01, p11)));
        auto live = hn::And(inside, hn::RebindMask(df, hn::Ne(anyAlpha, hn::Zero(du))));
        if (hn::AllFalse(df, live)) continue;
        VF acc0 = zero, acc1 = zero, acc2 = zero, acc3 = zero;
        auto add = [&](VU p, VF wt) {
            // Colours are weighted by alpha as well as by distance, so the hidden colour of a
            // clear texel does not bleed in. Half an opaque texel and half a clear one give alpha
            // 127.5 with the opaque texel's colour.
            const VF al = hn::Mul(channel(p, 24), wt);
            acc0 = hn::Add(acc0, hn::Mul(channel(p, 0), al));
            acc1 = hn::Add(acc1, hn::Mul(channel(p, 8), al));
            acc2 = hn::Add(acc2, hn::Mul(channel(p, 16), al));
            acc3 = hn::Add(acc3, al);
        };
        const VF nu = hn::Sub(one, wu), nv = hn::Sub(one, wv);
        add(p00, hn::Mul(nu, nv));
        add(p10, hn::Mul(wu, nv));
        add(p01, hn::Mul(nu, wv));
        add(p11, hn::Mul(wu, wv));
        const VF sa = hn::Mul(acc3, ma);
        // Less than half an alpha level would round to 0, so those pixels are left as they are.
        live = hn::AndNot(hn::Lt(sa, half), live);
        if (hn::AllFalse(df, live)) continue;
        const VF keep = hn::Sub(one, hn::Div(sa, c255));
        const VU dst = hn::LoadU(du, row + px);
        auto toByte = [&](VF x) { return hn::BitCast(du, hn::ConvertTo(di, hn::Min(c255, hn::Add(x, half)))); };
        // Dividing by 255 brings the sum of colour times alpha back to 0..255. ma is not applied
        // here, so mb, mg and mr must already include it to agree with keep.
        auto mixed = [&](VF pm, VF mk, int shift) {
            return toByte(hn::Add(hn::Mul(hn::Div(pm, c255), mk), hn::Mul(channel(dst, shift), keep)));
        };
        VU out = mixed(acc0, mb, 0);
        out = hn::Or(out, hn::ShiftLeft<8>(mixed(acc1, mg, 8)));
        out = hn::Or(out, hn::ShiftLeft<16>(mixed(acc2, mr, 16)));
        out = hn::Or(out, hn::ShiftLeft<24>(toByte(hn::Add(sa, hn::Mul(channel(dst, 24), keep)))));
        // The store writes the full vector, so lanes that are not live get back the destination
        // value read above.
        hn::StoreU(hn::IfThenElse(hn::RebindMask(du, live), out, dst), du, row + px);
    }
    return px - x0;
}

#endif  // HWY_TARGET == HWY_SCALAR

}  // namespace rt::soft::kernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace rt::soft::kernels {

// Makes the table of per-target versions that the dispatch picks from. It belongs in the HWY_ONCE
// part, which is compiled a single time after all the targets.
HWY_EXPORT(Blend);
HWY_EXPORT(Fill);
HWY_EXPORT(ShadeRow);

namespace {
bool plainOnly = false;  // tests' reference runs
}  // namespace

int blend(const uint32_t* s, uint32_t* d, int n, uint32_t modulation, bool modulate) {
    return plainOnly ? 0 : HWY_DYNAMIC_DISPATCH(Blend)(s, d, n, modulation, modulate);
}

int fill(uint32_t premultiplied, uint32_t* d, int n) {
    return plainOnly ? 0 : HWY_DYNAMIC_DISPATCH(Fill)(premultiplied, d, n);
}

int shadeRow(const FilteredRow& job, int py, int x0, int x1, uint32_t* row) {
    return plainOnly ? 0 : HWY_DYNAMIC_DISPATCH(ShadeRow)(job, py, x0, x1, row);
}

namespace {
// Lists the targets that were both compiled in and are supported by this CPU. targets() and
// useTarget share this list, so a position in the names is also a valid index.
std::vector<int64_t> compiledTargets() { return hwy::SupportedAndGeneratedTargets(); }
}  // namespace

std::vector<std::string> targets() {
    std::vector<std::string> names;
    for (int64_t t : compiledTargets()) names.push_back(hwy::TargetName(t));
    return names;
}

// Takes an index into targets(), or kNone for no vector code at all; another index out of range
// brings back the normal choice. It changes plain shared state, so it must not run while another
// thread draws.
void useTarget(int index) {
    plainOnly = index == kNone;
    // Lifts an earlier restriction first; otherwise the list would hold only the target chosen
    // last time and the index would point elsewhere.
    hwy::SetSupportedTargetsForTest(0);
    auto all = compiledTargets();
    hwy::SetSupportedTargetsForTest(index >= 0 && index < int(all.size()) ? all[size_t(index)] : 0);
    // The dispatch reads the stored choice, so it has to be refreshed for the new restriction to
    // take effect.
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

}  // namespace rt::soft::kernels
#endif
