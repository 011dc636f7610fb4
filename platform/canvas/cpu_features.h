// Wider vector instructions for the software canvas's inner loops: where the
// compiler can build a function for AVX2 as well, the canvas picks that build
// at run time on processors that have it.
#pragma once

#if defined(__GNUC__) && defined(__x86_64__)
#define CANVAS_WIDE_VECTORS 1
#define CANVAS_WIDE_TARGET __attribute__((target("avx2")))
#else
#define CANVAS_WIDE_VECTORS 0
#define CANVAS_WIDE_TARGET
#endif

#if defined(__GNUC__)
#define CANVAS_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define CANVAS_ALWAYS_INLINE inline
#endif

inline bool cpuHasWideVectors() {
#if CANVAS_WIDE_VECTORS
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}
