#include "platform/canvas/blend_span.h"

#include "platform/canvas/cpu_features.h"
#include "platform/kit.h"

#if CANVAS_WIDE_VECTORS
#include <immintrin.h>
#endif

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
CANVAS_ALWAYS_INLINE void blendRun(uint32_t* __restrict dst, const uint32_t* __restrict src,
                                   int count, uint32_t p, uint32_t tr, uint32_t tg, uint32_t tb) {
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

// The baseline build: the loops above, as the compiler vectorises them.
template <AlphaSource Alpha, Op O, bool Tinted>
void blendSpan(uint32_t* dst, const uint32_t* src, int count, const BlendStyle& style) {
    blendSpanBody<Alpha, O, Tinted>(dst, src, count, style);
}

#if CANVAS_WIDE_VECTORS
// The AVX2 build works in 16-bit lanes, four per pixel (blue, green, red,
// alpha), sixteen at a time: every product and sum above stays at most
// 255·255, so the same rounding holds bit for bit.

// divide255 in every lane: (t + (t >> 8)) >> 8 with t = x + 128 equals
// t·257 >> 16, the high half of a 16-bit product; exact for x <= 65407.
CANVAS_WIDE_TARGET CANVAS_ALWAYS_INLINE __m256i divide255Lanes(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

CANVAS_WIDE_TARGET CANVAS_ALWAYS_INLINE __m256i timesLanes(__m256i a, __m256i b) {
    return divide255Lanes(_mm256_mullo_epi16(a, b));
}

// Four pixels of source and screen, widened, with their weights a in all
// four lanes of each pixel and the brightness as (blue, green, red, 255).
template <Op O, bool Tinted>
CANVAS_WIDE_TARGET CANVAS_ALWAYS_INLINE __m256i blendLanes(__m256i s, __m256i d, __m256i a,
                                                           __m256i tint) {
    if constexpr (Tinted) s = timesLanes(s, tint);
    const __m256i full = _mm256_set1_epi16(255);
    if constexpr (O == Op::Copy) {
        return s;
    } else if constexpr (O == Op::Mix) {
        return divide255Lanes(_mm256_add_epi16(_mm256_mullo_epi16(s, a),
                                               _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
    } else if constexpr (O == Op::Add) {
        return _mm256_add_epi16(d, timesLanes(s, a));  // packing saturates at 255
    } else if constexpr (O == Op::Sub) {
        return _mm256_subs_epu16(d, timesLanes(s, a));
    } else {
        return timesLanes(d, _mm256_add_epi16(timesLanes(s, a), _mm256_sub_epi16(full, a)));
    }
}

template <AlphaSource Alpha, Op O, bool Tinted>
CANVAS_WIDE_TARGET void blendSpanWide(uint32_t* dst, const uint32_t* src, int count,
                                      const BlendStyle& style) {
    const int p = style.mode == BlendNone ? 255 : style.parameter;
    const __m256i parameter = _mm256_set1_epi16(static_cast<int16_t>(p));
    const auto b = static_cast<int16_t>(style.blue), g = static_cast<int16_t>(style.green),
               r = static_cast<int16_t>(style.red);
    const __m256i tint = _mm256_setr_epi16(b, g, r, 255, b, g, r, 255, b, g, r, 255, b, g, r, 255);
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i zero = _mm256_setzero_si256();
    // Copies the low 16 bits of each pixel's 32-bit lane to the four lanes of
    // that pixel once widened: pixels 0, 1 (and 4, 5) for the low half,
    // 2, 3 (and 6, 7) for the high half.
    const __m256i spreadLow = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,
                                               0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5);
    const __m256i spreadHigh = _mm256_add_epi8(spreadLow, _mm256_set1_epi8(8));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i aLow = parameter, aHigh = parameter;
        if constexpr (Alpha != AlphaSource::Opaque) {
            // α per pixel (BlackKey: 255 unless pure black), then a = divide255(α·p).
            __m256i alpha = _mm256_srli_epi32(s, 24);
            if constexpr (Alpha == AlphaSource::BlackKey)
                alpha = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(s, colour), zero),
                                            _mm256_set1_epi32(255));
            const __m256i weight = timesLanes(alpha, _mm256_set1_epi32(p));
            // Eight pixels weighing 0 leave the screen as it is: a faint draw
            // skips most of its picture.
            if (_mm256_testz_si256(weight, weight)) continue;
            aLow = _mm256_shuffle_epi8(weight, spreadLow),
            aHigh = _mm256_shuffle_epi8(weight, spreadHigh);
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i low = blendLanes<O, Tinted>(_mm256_unpacklo_epi8(s, zero),
                                                  _mm256_unpacklo_epi8(d, zero), aLow, tint);
        const __m256i high = blendLanes<O, Tinted>(_mm256_unpackhi_epi8(s, zero),
                                                   _mm256_unpackhi_epi8(d, zero), aHigh, tint);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_and_si256(_mm256_packus_epi16(low, high), colour));
    }
    blendRun<Alpha, O, Tinted>(dst + i, src + i, count - i, static_cast<uint32_t>(p), style.red,
                               style.green, style.blue);
}
#endif

template <AlphaSource Alpha, Op O>
SpanBlender pick(bool tinted, bool wide) {
#if CANVAS_WIDE_VECTORS
    if (wide) return tinted ? &blendSpanWide<Alpha, O, true> : &blendSpanWide<Alpha, O, false>;
#endif
    (void)wide;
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
    const bool wide = wideVectors && useWideVectors();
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
