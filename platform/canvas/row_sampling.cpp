/*
 * Implements the row sampling twice, as plain loops and as AVX2 builds using gather instructions,
 * chosen per call by the wideVectors argument together with useWideVectors(). The wide builds
 * handle whole groups of eight pixels and pass the rest to the plain loops, so both give the same
 * pixels. In checked builds every gathered offset is compared with its window before the gather
 * runs, and a bad one is printed and stops the program.
 */
#include "platform/canvas/row_sampling.h"

#include "platform/canvas/cpu_features.h"

#if CANVAS_WIDE_VECTORS
#include <immintrin.h>
#endif

#if CANVAS_CHECK_GATHERS
#include <cstdio>
#include <cstdlib>
#endif

namespace {

void sampleTurnedNarrow(uint32_t* out, const PictureWindow& window, int64_t u, int64_t du,
                        int64_t v, int64_t dv, int count) {
    // Positions accumulate by addition from the exact start, so pixel i sits at u + i·du; the
    // shift takes the whole pixel, valid as positions are never negative.
    for (int i = 0; i < count; ++i, u += du, v += dv)
        out[i] = window.base[(v >> FixedShift) * window.stride + (u >> FixedShift)];
}

void gatherColumnsNarrow(uint32_t* out, const uint32_t* line, const int32_t* columns, int count) {
    for (int i = 0; i < count; ++i) out[i] = line[columns[i]];
}

#if CANVAS_WIDE_VECTORS
#if CANVAS_CHECK_GATHERS
// Prints the offset with the pixel it should have been, then aborts; noreturn lets the checks go
// on without a fallback.
[[noreturn]] void gatherOutside(int64_t offset, int64_t column, int64_t row, int width,
                                int height) {
    std::fprintf(stderr,
                 "canvas: a gather reads offset %lld as pixel (%lld, %lld) of %d x %d pixels\n",
                 static_cast<long long>(offset), static_cast<long long>(column),
                 static_cast<long long>(row), width, height);
    std::abort();
}

// Stops the program unless each of the four offsets is that of the pixel at
// its position (us, vs), inside the window.
CANVAS_WIDE_TARGET void checkGathered(__m256i offsets, __m256i us, __m256i vs,
                                      const PictureWindow& window) {
    int64_t at[4], u[4], v[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), offsets);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(u), us);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(v), vs);
    // Each lane's offset is recomputed in scalar arithmetic from the same positions and must match
    // the vector result as well as lie within the window.
    for (int k = 0; k < 4; ++k) {
        const int64_t column = u[k] >> FixedShift, row = v[k] >> FixedShift;
        const bool inside = column >= 0 && column < window.width && row >= 0 && row < window.height;
        if (!inside || at[k] != row * window.stride + column)
            gatherOutside(at[k], column, row, window.width, window.height);
    }
}
#endif

// Offsets in the picture of four positions; whole rows and columns fit 32
// bits, so the low halves multiply.
CANVAS_WIDE_TARGET CANVAS_ALWAYS_INLINE __m256i offsetsOf(__m256i us, __m256i vs, __m256i stride) {
    // _mm256_mul_epu32 multiplies only the low 32 bits of each lane, enough because the row index
    // and the stride each fit them.
    return _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(vs, FixedShift), stride),
                            _mm256_srli_epi64(us, FixedShift));
}

// Eight pixels a step: the positions of pixels i..i+3 and i+4..i+7 in four
// 64-bit lanes each, their offsets in the picture gathered in two loads.
CANVAS_WIDE_TARGET void sampleTurnedWide(uint32_t* out, const PictureWindow& window, int64_t u,
                                         int64_t du, int64_t v, int64_t dv, int count) {
    int i = 0;
    if (count >= 8) {
        // Lanes hold pixels i to i+3; u1 and v1 start four pixels on, so with du of half a pixel
        // u0 holds u, u+0.5, u+1, u+1.5 and u1 holds u+2 to u+3.5.
        __m256i u0 = _mm256_setr_epi64x(u, u + du, u + 2 * du, u + 3 * du);
        __m256i v0 = _mm256_setr_epi64x(v, v + dv, v + 2 * dv, v + 3 * dv);
        __m256i u1 = _mm256_add_epi64(u0, _mm256_set1_epi64x(4 * du));
        __m256i v1 = _mm256_add_epi64(v0, _mm256_set1_epi64x(4 * dv));
        // Each step moves every lane on by eight pixels.
        const __m256i stepU = _mm256_set1_epi64x(8 * du), stepV = _mm256_set1_epi64x(8 * dv);
        const __m256i rowLength = _mm256_set1_epi64x(window.stride);
        const int* pixels = reinterpret_cast<const int*>(window.base);
        for (; i + 8 <= count; i += 8) {
            const __m256i lowAt = offsetsOf(u0, v0, rowLength);
            const __m256i highAt = offsetsOf(u1, v1, rowLength);
#if CANVAS_CHECK_GATHERS
            checkGathered(lowAt, u0, v0, window), checkGathered(highAt, u1, v1, window);
#endif
            // Scale 4: offsets count 32-bit pixels; four 64-bit indices gather four pixels.
            const __m128i low = _mm256_i64gather_epi32(pixels, lowAt, 4);
            const __m128i high = _mm256_i64gather_epi32(pixels, highAt, 4);
            // low holds pixels i..i+3 and high i+4..i+7, so set_m128i(high, low) stores them in
            // row order.
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_set_m128i(high, low));
            u0 = _mm256_add_epi64(u0, stepU), v0 = _mm256_add_epi64(v0, stepV);
            u1 = _mm256_add_epi64(u1, stepU), v1 = _mm256_add_epi64(v1, stepV);
        }
    }
    // Restarts at u + i·du, the same value the lanes reached by repeated addition, for the last 0
    // to 7 pixels or a short row.
    sampleTurnedNarrow(out + i, window, u + i * du, du, v + i * dv, dv, count - i);
}

CANVAS_WIDE_TARGET void gatherColumnsWide(uint32_t* out, const uint32_t* line,
                                          [[maybe_unused]] int width, const int32_t* columns,
                                          int count) {
    int i = 0;
    const int* pixels = reinterpret_cast<const int*>(line);
    for (; i + 8 <= count; i += 8) {
#if CANVAS_CHECK_GATHERS
        // Checked one by one before the gather, which the sanitizer cannot see.
        for (int k = i; k < i + 8; ++k)
            if (columns[k] < 0 || columns[k] >= width)
                gatherOutside(columns[k], columns[k], 0, width, 1);
#endif
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_i32gather_epi32(pixels, at, 4));
    }
    gatherColumnsNarrow(out + i, line, columns + i, count - i);
}
#endif

}  // namespace

void sampleTurned(uint32_t* out, const PictureWindow& window, int64_t u, int64_t du, int64_t v,
                  int64_t dv, int count, bool wideVectors) {
#if CANVAS_WIDE_VECTORS
    // The caller's flag and the processor test must both allow the wide build.
    if (wideVectors && useWideVectors()) return sampleTurnedWide(out, window, u, du, v, dv, count);
#endif
    (void)wideVectors;
    sampleTurnedNarrow(out, window, u, du, v, dv, count);
}

void gatherColumns(uint32_t* out, const uint32_t* line, int width, const int32_t* columns,
                   int count, bool wideVectors) {
#if CANVAS_WIDE_VECTORS
    if (wideVectors && useWideVectors()) return gatherColumnsWide(out, line, width, columns, count);
#endif
    (void)wideVectors, (void)width;
    gatherColumnsNarrow(out, line, columns, count);
}
