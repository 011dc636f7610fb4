/*
 * Scales the screen-sized frame into a target buffer of any size. letterboxRect places the
 * picture. fitTo caches the nearest source column and row for each pixel of that rectangle,
 * recomputing them only when the target size changes. scale then fills the bars black and the
 * rectangle from those tables.
 */
#include "platform/sdl/letterbox_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/canvas/canvas.h"

namespace {

// The source pixel whose span holds the centre of target pixel i of n.
int nearest(int i, int n, int sourceSize) { return (2 * i + 1) * sourceSize / (2 * n); }

// Pitch is in bytes, so the offset is applied to a byte pointer, with y * pitch computed in
// ptrdiff_t rather than int.
uint32_t* rowAt(uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                       static_cast<std::ptrdiff_t>(y) * pitch);
}

const uint32_t* rowAt(const uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                             static_cast<std::ptrdiff_t>(y) * pitch);
}

}  // namespace

LetterboxRect letterboxRect(int targetWidth, int targetHeight) {
    // Compares shapes by cross-multiplying instead of dividing. For 1920 x 1080, 1920 * 480
    // exceeds 1080 * 640, so the width is 1440 and x is 240.
    if (targetWidth * ScreenHeight > targetHeight * ScreenWidth) {  // wider: bars left and right
        const int width = targetHeight * ScreenWidth / ScreenHeight;
        return {(targetWidth - width) / 2, 0, width, targetHeight};
    }
    const int height = targetWidth * ScreenHeight / ScreenWidth;
    return {0, (targetHeight - height) / 2, targetWidth, height};
}

void LetterboxScaler::fitTo(int targetWidth, int targetHeight) {
    if (targetWidth == targetWidth_ && targetHeight == targetHeight_) return;
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    rect_ = letterboxRect(targetWidth, targetHeight);
    columns_.resize(rect_.width);
    // Picks the source pixel under each target pixel's centre: for a width of 1280, column 3 maps
    // to 7 * 640 / 2560 = 1.
    for (int x = 0; x < rect_.width; ++x) columns_[x] = nearest(x, rect_.width, ScreenWidth);
    rows_.resize(rect_.height);
    for (int y = 0; y < rect_.height; ++y) rows_[y] = nearest(y, rect_.height, ScreenHeight);
}

void LetterboxScaler::scale(const uint32_t* source, int sourcePitch, uint32_t* target,
                            int targetPitch, int targetWidth, int targetHeight) {
    fitTo(targetWidth, targetHeight);
    const LetterboxRect r = rect_;
    for (int y = 0; y < targetHeight; ++y) {
        uint32_t* out = rowAt(target, targetPitch, y);
        if (y < r.y || y >= r.y + r.height) {
            std::fill(out, out + targetWidth, 0u);
            continue;
        }
        std::fill(out, out + r.x, 0u);
        std::fill(out + r.x + r.width, out + targetWidth, 0u);
        const int row = y - r.y;
        // Rows that repeat a source row copy the row above.
        if (row > 0 && rows_[row] == rows_[row - 1]) {
            // Reads back the target row written just before in this pass; row 0 is never copied
            // because it has no row above it.
            std::memcpy(out + r.x, rowAt(target, targetPitch, y - 1) + r.x,
                        static_cast<size_t>(r.width) * sizeof(uint32_t));
            continue;
        }
        const uint32_t* in = rowAt(source, sourcePitch, rows_[row]);
        uint32_t* span = out + r.x;
        for (int x = 0; x < r.width; ++x) span[x] = in[columns_[x]];
    }
}
