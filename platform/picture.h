// A decoded picture in memory: ARGB8888 pixels, row after row, no padding.
#pragma once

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
};
