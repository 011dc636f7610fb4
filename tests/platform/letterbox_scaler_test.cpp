// The window surface's own scaling: the picture lands in the largest centred
// rectangle of its shape, every other pixel is black, and every pixel of the
// rectangle is the nearest source pixel (source columns and rows repeated in
// order, each as often as the scale allows, none skipped).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/sdl/letterbox_scaler.h"

namespace {

// Each source pixel tells where it comes from.
uint32_t sourcePixel(int x, int y) { return static_cast<uint32_t>(y << 12 | x) | 0x800000u; }
int sourceX(uint32_t pixel) { return static_cast<int>(pixel & 0xFFF); }
int sourceY(uint32_t pixel) { return static_cast<int>(pixel >> 12 & 0x7FF); }

// Runs of equal values in a sequence that must step by 0 or 1 from 0 to last.
void expectNearestRuns(const std::vector<int>& sequence, int last, int shortest, int longest) {
    ASSERT_FALSE(sequence.empty());
    EXPECT_EQ(sequence.front(), 0);
    EXPECT_EQ(sequence.back(), last);
    size_t runStart = 0;
    for (size_t i = 1; i <= sequence.size(); ++i) {
        if (i < sequence.size() && sequence[i] == sequence[i - 1]) continue;
        const int run = static_cast<int>(i - runStart);
        EXPECT_GE(run, shortest) << "value " << sequence[i - 1];
        EXPECT_LE(run, longest) << "value " << sequence[i - 1];
        if (i < sequence.size()) {
            ASSERT_EQ(sequence[i], sequence[i - 1] + 1) << "at " << i;
        }
        runStart = i;
    }
}

struct Case {
    int width, height;
    LetterboxRect rect;
    int shortestRun, longestRun;
};

TEST(LetterboxScaler, ScalesWithNearestSamplingIntoACentredRectangleWithBlackBars) {
    std::vector<uint32_t> source(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) source[y * ScreenWidth + x] = sourcePixel(x, y);

    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}, 1, 1},          // as it is
        {1280, 1024, {0, 32, 1280, 960}, 2, 2},      // bars above and below
        {1920, 1080, {240, 0, 1440, 1080}, 2, 3},    // bars left and right, scale 2.25
        {800, 1280, {0, 340, 800, 600}, 1, 2},       // upright, scale 1.25
    };
    LetterboxScaler scaler;  // one scaler for every size, as after a window resize
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const LetterboxRect r = letterboxRect(c.width, c.height);
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);

        // Rows padded beyond the width, as a surface's pitch may be; the
        // target starts out white so that unwritten bars show.
        const int pitchPixels = c.width + 8;
        std::vector<uint32_t> target(static_cast<size_t>(pitchPixels) * c.height, 0xFFFFFFFFu);
        scaler.scale(source.data(), ScreenWidth * 4, target.data(), pitchPixels * 4, c.width,
                     c.height);

        std::vector<int> columns, rows;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint32_t pixel = target[static_cast<size_t>(y) * pitchPixels + x];
                const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                if (!inside) {
                    ASSERT_EQ(pixel, 0u) << "bar pixel " << x << ", " << y;
                    continue;
                }
                ASSERT_NE(pixel & 0x800000u, 0u) << "picture pixel " << x << ", " << y;
                if (y == r.y) columns.push_back(sourceX(pixel));
                if (x == r.x) rows.push_back(sourceY(pixel));
                // A column samples one source column, a row one source row.
                ASSERT_EQ(sourceX(pixel), columns[x - r.x]) << x << ", " << y;
                ASSERT_EQ(sourceY(pixel), rows[y - r.y]) << x << ", " << y;
            }
        }
        expectNearestRuns(columns, ScreenWidth - 1, c.shortestRun, c.longestRun);
        expectNearestRuns(rows, ScreenHeight - 1, c.shortestRun, c.longestRun);
    }
}

}  // namespace
