// A decoded picture in memory: ARGB8888 pixels, row after row, no padding.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    // The file had an alpha channel (or a transparent palette entry). Drawn
    // with transparency, such a picture uses its alpha; one without counts
    // pure black as transparent.
    bool hasAlpha = false;
    // The smallest rectangle outside which every pixel has alpha 0, which a
    // draw with transparency may skip. A negative width means not known: the
    // whole picture.
    struct Bounds {
        int x = 0, y = 0, width = -1, height = -1;
    } visible;
    // Likewise for alpha below 2, 4, 8, ... 128 ([k] for alpha < 2^(k+1)),
    // which a faint draw may skip: its weights round to 0 there.
    std::array<Bounds, 7> faintlyVisible;
};

// Sets picture.visible and faintlyVisible from the pixels' alpha (for a
// picture with alpha).
void findVisibleBounds(Picture& picture);
