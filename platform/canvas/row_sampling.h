// Reading the picture pixels that one screen row of a scaled or turned draw
// shows, into a buffer that a span blender then blends onto the screen.
// Positions are 32.32 fixed point. Uses AVX2 gathers where the processor has
// them, unless wideVectors is false; both builds give the same pixels.
#pragma once

#include <cstdint>

// count pixels from position (u, v), stepping by (du, dv) per screen pixel:
// out[i] = base[((v + i·dv) >> 32)·stride + ((u + i·du) >> 32)]. Every
// position lies in the picture, so none is negative.
void sampleTurned(uint32_t* out, const uint32_t* base, int64_t stride, int64_t u, int64_t du,
                  int64_t v, int64_t dv, int count, bool wideVectors = true);

// out[i] = line[columns[i]] for count pixels.
void gatherColumns(uint32_t* out, const uint32_t* line, const int32_t* columns, int count,
                   bool wideVectors = true);
