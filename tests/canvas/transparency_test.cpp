/*
 * Checks how Canvas::drawPicture handles transparency over rows painted in a fixed screen colour.
 * Pictures with an alpha channel blend only when transparency is on. Pictures without one treat
 * pure black as see-through. Skipping runs of clear pixels in a long row must give the same result
 * as drawing each pixel alone, under every blend mode.
 */
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/kit.h"
#include "tests/canvas/canvas_test_pictures.h"

namespace {

constexpr uint32_t Screen = 0x2850A0;

void paintRow(Canvas& canvas, int y, int width) {
    for (int x = 0; x < width; ++x) paint(canvas, x, y, Screen);
}

TEST(CanvasTransparency, AlphaChannelIsUsedOnlyWithTransparency) {
    const Picture picture = makePicture(3, 1, {0x00C86432u, 0x80C86432u, 0xFFC86432u}, true);
    Canvas canvas;
    paintRow(canvas, 0, 3);
    paintRow(canvas, 1, 3);
    canvas.drawPicture(0, 0, picture, true);
    canvas.drawPicture(0, 1, picture, false);
    EXPECT_EQ(canvas.pixel(0, 0), Screen);
    // Alpha 0x80 is about half way: red goes from 0x28 (40) towards 0xC8 (200), so 40 + 160 ×
    // 128/255 ≈ 120 = 0x78.
    EXPECT_EQ(canvas.pixel(1, 0), 0x785A69u);
    EXPECT_EQ(canvas.pixel(2, 0), 0xC86432u);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.pixel(x, 1), 0xC86432u);
}

TEST(CanvasTransparency, WithoutAlphaChannelPureBlackIsTransparent) {
    // The alpha bytes play no part in a picture without an alpha channel.
    const Picture picture = makePicture(3, 1, {0xFF000000u, 0x00000001u, 0x00C86432u}, false);
    Canvas canvas;
    paintRow(canvas, 0, 3);
    paintRow(canvas, 1, 3);
    canvas.drawPicture(0, 0, picture, true);
    canvas.drawPicture(0, 1, picture, false);
    EXPECT_EQ(canvas.pixel(0, 0), Screen);
    // Alpha 0 does not hide a near-black pixel; only a pixel whose RGB is zero is skipped.
    EXPECT_EQ(canvas.pixel(1, 0), 0x000001u);
    EXPECT_EQ(canvas.pixel(2, 0), 0xC86432u);
    // With transparency off, black is drawn as black.
    EXPECT_EQ(canvas.pixel(0, 1), 0x000000u);
}

TEST(CanvasTransparency, LongRowsBlendEveryPixelAsASinglePixelWould) {
    // Runs of fully transparent pixels are skipped wholesale; nothing else
    // may change because of that.
    Picture row = makePicture(0, 1, {}, true);
    for (int i = 0; i < 70; ++i) {
        // Pixels 0–19 and 40–55 are fully clear; the rest have nonzero alpha, and the red channel
        // tells every pixel apart.
        const uint32_t alpha = i < 20 || (i >= 40 && i < 56) ? 0u : uint32_t(i * 37 % 256);
        row.pixels.push_back(alpha << 24 | uint32_t(i * 3) << 16 | 0x4080u);
    }
    // Set after filling, since the picture was made empty.
    row.width = 70;
    for (const int mode : {BlendNone, BlendAlpha, BlendAdd, BlendSub, BlendMulAlpha}) {
        Canvas whole, single;
        paintRow(whole, 0, 70);
        paintRow(single, 0, 70);
        whole.setBlendMode(mode, 200);
        single.setBlendMode(mode, 200);
        whole.drawPicture(0, 0, row, true);
        for (int i = 0; i < 70; ++i)
            single.drawPicture(i, 0, makePicture(1, 1, {row.pixels[i]}, true), true);
        for (int i = 0; i < 70; ++i)
            ASSERT_EQ(whole.pixel(i, 0), single.pixel(i, 0)) << "mode " << mode << " pixel " << i;
    }
}

}  // namespace
