// Reading the picture pixels that one screen row of a scaled or turned draw
// shows, into a buffer that a span blender then blends onto the screen.
// Uses AVX2 gathers where useWideVectors() allows them, unless wideVectors is
// false; both builds give the same pixels.
//
// AddressSanitizer does not see what a gather reads, so in builds with it,
// and in debug builds, every gathered pixel is checked to lie in the part of
// the picture that the caller names; one outside stops the program.
#pragma once

#include <cstdint>

// Positions along a row are 32.32 fixed point: the whole pixel is the value
// shifted right by this much.
constexpr int FixedShift = 32;

// The pixels that a draw may read: width x height of them from base, rows
// stride pixels apart.
struct PictureWindow {
    const uint32_t* base;
    int64_t stride;
    int width, height;
};

// count pixels from position (u, v), stepping by (du, dv) per screen pixel:
// out[i] = base[((v + i·dv) >> 32)·stride + ((u + i·du) >> 32)]. Every
// position lies in the window, so none is negative.
void sampleTurned(uint32_t* out, const PictureWindow& window, int64_t u, int64_t du, int64_t v,
                  int64_t dv, int count, bool wideVectors = true);

// out[i] = line[columns[i]] for count pixels; every column lies in [0, width).
void gatherColumns(uint32_t* out, const uint32_t* line, int width, const int32_t* columns,
                   int count, bool wideVectors = true);
