/*
 * Scans every pixel's alpha once and records, for each threshold 2^k from 1 to 128, the smallest
 * rectangle holding a pixel at or above it: level 0 becomes visible, levels 1 to 7
 * faintlyVisible[0..6]. Both are first reset to the negative-width whole-picture default, which a
 * picture without alpha keeps.
 */
#include "platform/canvas/picture.h"

#include <algorithm>

void findVisibleBounds(Picture& picture) {
    picture.visible = {};
    picture.faintlyVisible.fill({});
    if (!picture.hasAlpha) return;
    // Per level k: the rows and columns holding a pixel with alpha >= 2^k.
    constexpr int Levels = 8;
    int left[Levels], right[Levels], top[Levels], bottom[Levels];
    std::fill_n(left, Levels, picture.width), std::fill_n(right, Levels, -1);
    std::fill_n(top, Levels, picture.height), std::fill_n(bottom, Levels, -1);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.pixels.data() + size_t(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t alpha = row[x] >> 24;
            // The loop stops at the first level the alpha falls short of: alpha 5 updates levels
            // 0, 1 and 2, since 5 >> 3 is 0.
            for (int k = 0; k < Levels && alpha >> k != 0; ++k) {
                left[k] = std::min(left[k], x), right[k] = std::max(right[k], x);
                // Rows come in increasing order, so the last row reaching a level is its bottom
                // and needs no max.
                top[k] = std::min(top[k], y), bottom[k] = y;
            }
        }
    }
    const auto bounds = [&](int k) {
        // right still -1 means no pixel reached level k; the result is a 0 x 0 rectangle, unlike
        // the whole-picture default. Pixels at x 3 and 7 give width 7 − 3 + 1 = 5.
        return right[k] < 0 ? Picture::Bounds{0, 0, 0, 0}
                            : Picture::Bounds{left[k], top[k], right[k] - left[k] + 1,
                                              bottom[k] - top[k] + 1};
    };
    picture.visible = bounds(0);
    for (int k = 1; k < Levels; ++k) picture.faintlyVisible[k - 1] = bounds(k);
}
