// Wider vector instructions for the software canvas's inner loops: where the
// compiler can build a function for AVX2 as well, the canvas picks that build
// at run time on processors that have it.
//
// FLOE_CANVAS_NO_WIDE_VECTORS, set in the environment to anything but "" or
// "0", keeps the canvas on its baseline builds on every processor; it is read
// once, at the first draw. AddressSanitizer does not check the pictures'
// pixels that AVX2 gathers read, but it does check the baseline's plain
// loads: the tests run the canvas once more with this set.
#pragma once

#include <cstdlib>
#include <cstring>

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

// The processor has the wide instructions and the environment allows them.
inline bool useWideVectors() {
#if CANVAS_WIDE_VECTORS
    static const bool use = [] {
        const char* off = std::getenv("FLOE_CANVAS_NO_WIDE_VECTORS");
        const bool switchedOff = off && *off && std::strcmp(off, "0") != 0;
        return !switchedOff && __builtin_cpu_supports("avx2");
    }();
    return use;
#else
    return false;
#endif
}
