#include "platform/canvas/picture.h"

#include <algorithm>

void findVisibleBounds(Picture& picture) {
    if (!picture.hasAlpha) {
        picture.visible = {};
        return;
    }
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.pixels.data() + size_t(y) * picture.width;
        int first = 0;
        while (first < picture.width && (row[first] >> 24) == 0) ++first;
        if (first == picture.width) continue;
        int last = picture.width - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    if (right < 0)
        picture.visible = {0, 0, 0, 0};
    else
        picture.visible = {left, top, right - left + 1, bottom - top + 1};
}
