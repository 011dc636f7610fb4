// Blending one horizontal run of source pixels onto the screen with the
// current blend mode, parameter and draw brightness.
//
// With p the parameter, s the source colour, d the screen colour, α the
// source alpha (1 when drawn without transparency) and a = α·p/255:
//   BlendNone      d' = s·α + d·(1 − α)   (d' = s without transparency)
//   BlendAlpha     d' = s·a + d·(1 − a)
//   BlendAdd       d' = d + s·a           saturating at 255
//   BlendSub       d' = d − s·a           floored at 0
//   BlendMulAlpha  d' = d·(s·a + 1 − a)
// The draw brightness (r, g, b as fractions of 255) multiplies s first.
//
// Rounding rule: everything is integer arithmetic on 0..255 values. Every
// product of two such values, or sum of two products whose weights add up to
// 255, is divided by 255 and rounded to the nearest integer (255 is odd, so
// there is never a tie). So α = 255 and p = 255 reproduce s exactly, and
// a = 0 leaves d exactly as it was.
#pragma once

#include <cstdint>

#include "platform/canvas/cpu_features.h"

// Where a source pixel's α comes from.
enum class AlphaSource {
    Opaque,     // drawn without transparency: α = 1
    Channel,    // the picture's own alpha channel
    BlackKey,   // no alpha channel: pure black is transparent, all else opaque
};

struct BlendStyle {
    int mode = 0;        // BlendNone .. BlendMulAlpha
    int parameter = 255; // 0..255
    int red = 255;       // draw brightness, each 0..255
    int green = 255;
    int blue = 255;
};

// Blends count pixels of src onto dst (the two never overlap).
using SpanBlender = void (*)(uint32_t* dst, const uint32_t* src, int count,
                             const BlendStyle& style);

// The blender for a style and an alpha source. Returns nullptr when the draw
// cannot change the screen (a blend that scales the source by a = 0). Uses
// AVX2 where useWideVectors() allows it, unless wideVectors is false; both
// builds give the same pixels.
SpanBlender selectSpanBlender(const BlendStyle& style, AlphaSource alpha, bool wideVectors = true);

// x / 255 rounded to the nearest integer, exact for 0 <= x <= 65535.
CANVAS_ALWAYS_INLINE uint32_t divide255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
