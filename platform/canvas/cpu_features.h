// Wider vector instructions for the software canvas's inner loops: where the
// compiler can build a function for AVX2 as well, the canvas picks that build
// at run time on processors that have it.
//
// In the builds that check gathers, FLOE_CANVAS_NO_WIDE_VECTORS, set in the
// environment to anything but "" or "0", keeps the canvas on its baseline
// builds on every processor; it is read once, at the first draw.
// AddressSanitizer does not check the pictures' pixels that AVX2 gathers
// read, but it does check the baseline's plain loads: the tests run the
// canvas once more with this set. Other builds never read it, so a stray
// variable cannot slow down a player's game or a benchmark.
#pragma once

#include <cstdlib>
#include <cstring>

#include "platform/address_sanitizer.h"

#if defined(__GNUC__) && defined(__x86_64__)
#define CANVAS_WIDE_VECTORS 1
#define CANVAS_WIDE_TARGET __attribute__((target("avx2")))
#else
#define CANVAS_WIDE_VECTORS 0
#define CANVAS_WIDE_TARGET
#endif

// The gathers' indices are checked where AddressSanitizer runs (it checks
// plain loads, not gathers) and in debug builds. The sanitizer build is
// optimised, with NDEBUG defined, so NDEBUG alone cannot decide.
#if !defined(NDEBUG) || FLOE_ADDRESS_SANITIZER
#define CANVAS_CHECK_GATHERS 1
#else
#define CANVAS_CHECK_GATHERS 0
#endif

#if defined(__GNUC__)
#define CANVAS_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define CANVAS_ALWAYS_INLINE inline
#endif

// The processor has the wide instructions and, where gathers are checked,
// the environment allows them.
inline bool useWideVectors() {
#if CANVAS_WIDE_VECTORS
    static const bool use = [] {
#if CANVAS_CHECK_GATHERS
        const char* off = std::getenv("FLOE_CANVAS_NO_WIDE_VECTORS");
        if (off && *off && std::strcmp(off, "0") != 0) return false;
#endif
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return use;
#else
    return false;
#endif
}
