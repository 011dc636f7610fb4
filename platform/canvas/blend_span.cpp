#include "platform/canvas/blend_span.h"

#include "platform/canvas/cpu_features.h"
#include "platform/kit.h"

namespace {

enum class Op { Copy, Mix, Add, Sub, Mul };

// Pixels are handled in blocks; a block whose pixels are all fully
// transparent is skipped with one test.
constexpr int BlockSize = 16;

template <AlphaSource Alpha>
CANVAS_ALWAYS_INLINE uint32_t alphaOf(uint32_t pixel) {
    if constexpr (Alpha == AlphaSource::Channel) return pixel >> 24;
    if constexpr (Alpha == AlphaSource::BlackKey) return (pixel & 0xFFFFFFu) ? 255u : 0u;
    return 255u;
}

// The inner loop: no divisions, no data-dependent branches, so that the
// compiler vectorises it.
template <AlphaSource Alpha, Op O, bool Tinted>
CANVAS_ALWAYS_INLINE void blendRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int count,
                     uint32_t p, uint32_t tr, uint32_t tg, uint32_t tb) {
    for (int i = 0; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t d = dst[i];
        uint32_t sr = (s >> 16) & 255u, sg = (s >> 8) & 255u, sb = s & 255u;
        if constexpr (Tinted) {
            sr = divide255(sr * tr);
            sg = divide255(sg * tg);
            sb = divide255(sb * tb);
        }
        const uint32_t dr = (d >> 16) & 255u, dg = (d >> 8) & 255u, db = d & 255u;
        const uint32_t a = Alpha == AlphaSource::Opaque ? p : divide255(alphaOf<Alpha>(s) * p);
        uint32_t r, g, b;
        if constexpr (O == Op::Copy) {
            r = sr, g = sg, b = sb;
        } else if constexpr (O == Op::Mix) {
            const uint32_t keep = 255u - a;
            r = divide255(sr * a + dr * keep);
            g = divide255(sg * a + dg * keep);
            b = divide255(sb * a + db * keep);
        } else if constexpr (O == Op::Add) {
            r = dr + divide255(sr * a), g = dg + divide255(sg * a), b = db + divide255(sb * a);
            r = r > 255u ? 255u : r, g = g > 255u ? 255u : g, b = b > 255u ? 255u : b;
        } else if constexpr (O == Op::Sub) {
            const uint32_t xr = divide255(sr * a), xg = divide255(sg * a), xb = divide255(sb * a);
            r = dr > xr ? dr - xr : 0u, g = dg > xg ? dg - xg : 0u, b = db > xb ? db - xb : 0u;
        } else {
            const uint32_t keep = 255u - a;
            r = divide255(dr * (divide255(sr * a) + keep));
            g = divide255(dg * (divide255(sg * a) + keep));
            b = divide255(db * (divide255(sb * a) + keep));
        }
        dst[i] = (r << 16) | (g << 8) | b;
    }
}

template <AlphaSource Alpha, Op O, bool Tinted>
CANVAS_ALWAYS_INLINE void blendSpanBody(uint32_t* dst, const uint32_t* src, int count,
                                        const BlendStyle& style) {
    // BlendNone mixes by the picture's α alone: p counts as 255.
    const uint32_t p = style.mode == BlendNone ? 255u : static_cast<uint32_t>(style.parameter);
    const uint32_t tr = style.red, tg = style.green, tb = style.blue;
    if constexpr (Alpha == AlphaSource::Opaque) {
        blendRun<Alpha, O, Tinted>(dst, src, count, p, tr, tg, tb);
    } else {
        int i = 0;
        for (; i + BlockSize <= count; i += BlockSize) {
            uint32_t any = 0;
            for (int k = 0; k < BlockSize; ++k) any |= alphaOf<Alpha>(src[i + k]);
            if (any) blendRun<Alpha, O, Tinted>(dst + i, src + i, BlockSize, p, tr, tg, tb);
        }
        blendRun<Alpha, O, Tinted>(dst + i, src + i, count - i, p, tr, tg, tb);
    }
}

// The same body built for the baseline instruction set and for AVX2.
template <AlphaSource Alpha, Op O, bool Tinted>
void blendSpan(uint32_t* dst, const uint32_t* src, int count, const BlendStyle& style) {
    blendSpanBody<Alpha, O, Tinted>(dst, src, count, style);
}

template <AlphaSource Alpha, Op O, bool Tinted>
CANVAS_WIDE_TARGET void blendSpanWide(uint32_t* dst, const uint32_t* src, int count,
                                      const BlendStyle& style) {
    blendSpanBody<Alpha, O, Tinted>(dst, src, count, style);
}

template <AlphaSource Alpha, Op O>
SpanBlender pick(bool tinted, bool wide) {
    if (CANVAS_WIDE_VECTORS && wide)
        return tinted ? &blendSpanWide<Alpha, O, true> : &blendSpanWide<Alpha, O, false>;
    return tinted ? &blendSpan<Alpha, O, true> : &blendSpan<Alpha, O, false>;
}

template <AlphaSource Alpha>
SpanBlender pickOp(Op op, bool tinted, bool wide) {
    switch (op) {
    case Op::Copy: return pick<Alpha, Op::Copy>(tinted, wide);
    case Op::Mix: return pick<Alpha, Op::Mix>(tinted, wide);
    case Op::Add: return pick<Alpha, Op::Add>(tinted, wide);
    case Op::Sub: return pick<Alpha, Op::Sub>(tinted, wide);
    case Op::Mul: return pick<Alpha, Op::Mul>(tinted, wide);
    }
    return nullptr;
}

}  // namespace

SpanBlender selectSpanBlender(const BlendStyle& style, AlphaSource alpha, bool wideVectors) {
    const bool wide = wideVectors && cpuHasWideVectors();
    const bool tinted = style.red != 255 || style.green != 255 || style.blue != 255;
    Op op = Op::Mix;
    switch (style.mode) {
    case BlendAlpha: op = Op::Mix; break;
    case BlendAdd: op = Op::Add; break;
    case BlendSub: op = Op::Sub; break;
    case BlendMulAlpha: op = Op::Mul; break;
    default:  // BlendNone: the picture's α alone, p plays no part
        op = alpha == AlphaSource::Opaque ? Op::Copy : Op::Mix;
        break;
    }
    // With p = 0 every mode but BlendNone leaves the screen as it is.
    if (style.mode != BlendNone && style.parameter == 0) return nullptr;
    switch (alpha) {
    case AlphaSource::Opaque: return pickOp<AlphaSource::Opaque>(op, tinted, wide);
    case AlphaSource::Channel: return pickOp<AlphaSource::Channel>(op, tinted, wide);
    case AlphaSource::BlackKey: return pickOp<AlphaSource::BlackKey>(op, tinted, wide);
    }
    return nullptr;
}
