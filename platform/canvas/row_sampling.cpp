#include "platform/canvas/row_sampling.h"

#include "platform/canvas/cpu_features.h"

#if CANVAS_WIDE_VECTORS
#include <immintrin.h>
#endif

namespace {

constexpr int FixedShift = 32;

void sampleTurnedNarrow(uint32_t* out, const uint32_t* base, int64_t stride, int64_t u, int64_t du,
                        int64_t v, int64_t dv, int count) {
    for (int i = 0; i < count; ++i, u += du, v += dv)
        out[i] = base[(v >> FixedShift) * stride + (u >> FixedShift)];
}

void gatherColumnsNarrow(uint32_t* out, const uint32_t* line, const int32_t* columns, int count) {
    for (int i = 0; i < count; ++i) out[i] = line[columns[i]];
}

#if CANVAS_WIDE_VECTORS
// Offsets in the picture of four positions; whole rows and columns fit 32
// bits, so the low halves multiply.
CANVAS_WIDE_TARGET CANVAS_ALWAYS_INLINE __m256i offsetsOf(__m256i us, __m256i vs, __m256i stride) {
    return _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(vs, FixedShift), stride),
                            _mm256_srli_epi64(us, FixedShift));
}

// Eight pixels a step: the positions of pixels i..i+3 and i+4..i+7 in four
// 64-bit lanes each, their offsets in the picture gathered in two loads.
CANVAS_WIDE_TARGET void sampleTurnedWide(uint32_t* out, const uint32_t* base, int64_t stride,
                                         int64_t u, int64_t du, int64_t v, int64_t dv, int count) {
    int i = 0;
    if (count >= 8) {
        __m256i u0 = _mm256_setr_epi64x(u, u + du, u + 2 * du, u + 3 * du);
        __m256i v0 = _mm256_setr_epi64x(v, v + dv, v + 2 * dv, v + 3 * dv);
        __m256i u1 = _mm256_add_epi64(u0, _mm256_set1_epi64x(4 * du));
        __m256i v1 = _mm256_add_epi64(v0, _mm256_set1_epi64x(4 * dv));
        const __m256i stepU = _mm256_set1_epi64x(8 * du), stepV = _mm256_set1_epi64x(8 * dv);
        const __m256i rowLength = _mm256_set1_epi64x(stride);
        const int* pixels = reinterpret_cast<const int*>(base);
        for (; i + 8 <= count; i += 8) {
            const __m128i low = _mm256_i64gather_epi32(pixels, offsetsOf(u0, v0, rowLength), 4);
            const __m128i high = _mm256_i64gather_epi32(pixels, offsetsOf(u1, v1, rowLength), 4);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_set_m128i(high, low));
            u0 = _mm256_add_epi64(u0, stepU), v0 = _mm256_add_epi64(v0, stepV);
            u1 = _mm256_add_epi64(u1, stepU), v1 = _mm256_add_epi64(v1, stepV);
        }
    }
    sampleTurnedNarrow(out + i, base, stride, u + i * du, du, v + i * dv, dv, count - i);
}

CANVAS_WIDE_TARGET void gatherColumnsWide(uint32_t* out, const uint32_t* line,
                                          const int32_t* columns, int count) {
    int i = 0;
    const int* pixels = reinterpret_cast<const int*>(line);
    for (; i + 8 <= count; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_i32gather_epi32(pixels, at, 4));
    }
    gatherColumnsNarrow(out + i, line, columns + i, count - i);
}
#endif

}  // namespace

void sampleTurned(uint32_t* out, const uint32_t* base, int64_t stride, int64_t u, int64_t du,
                  int64_t v, int64_t dv, int count, bool wideVectors) {
#if CANVAS_WIDE_VECTORS
    if (wideVectors && cpuHasWideVectors())
        return sampleTurnedWide(out, base, stride, u, du, v, dv, count);
#endif
    (void)wideVectors;
    sampleTurnedNarrow(out, base, stride, u, du, v, dv, count);
}

void gatherColumns(uint32_t* out, const uint32_t* line, const int32_t* columns, int count,
                   bool wideVectors) {
#if CANVAS_WIDE_VECTORS
    if (wideVectors && cpuHasWideVectors()) return gatherColumnsWide(out, line, columns, count);
#endif
    (void)wideVectors;
    gatherColumnsNarrow(out, line, columns, count);
}
