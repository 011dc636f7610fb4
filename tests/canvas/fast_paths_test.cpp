// The canvas's shortcuts (AVX2 builds of the inner loops, skipping the fully
// transparent margins of a picture) must never change a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string_view>

#include "platform/canvas/blend_span.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/cpu_features.h"
#include "platform/canvas/row_sampling.h"
#include "platform/kit.h"
#include "tests/canvas/canvas_test_pictures.h"

namespace {

TEST(CanvasFastPaths, WideAndBaselineBlendersGiveTheSamePixels) {
    // Random pixels, a transparent run, pure black and white, every extreme
    // of colour and alpha against every extreme of the screen.
    std::mt19937 random(7);
    constexpr int Count = 3003;  // not a whole number of vector blocks
    std::vector<uint32_t> source(Count), screen(Count);
    for (auto& pixel : source) pixel = random();
    for (auto& pixel : screen) pixel = random() & 0x00FFFFFFu;
    for (int i = 0; i < 40; ++i) source[100 + i] &= 0x00FFFFFFu;
    for (int i = 0; i < 16; ++i) source[200 + i] = 0, source[216 + i] = 0xFF000000u;
    const uint32_t extremes[] = {0x00000000u, 0x000000FFu, 0x00FF00FFu, 0x00FFFFFFu};
    for (int i = 0; i < 256; ++i) {
        source[300 + i] = static_cast<uint32_t>(i) << 24 | extremes[i % 4];
        screen[300 + i] = extremes[(i / 4) % 4];
    }
    for (const int mode : {BlendNone, BlendAlpha, BlendAdd, BlendSub, BlendMulAlpha})
        for (const int parameter : {1, 128, 170, 254, 255})
            for (const AlphaSource alpha :
                 {AlphaSource::Opaque, AlphaSource::Channel, AlphaSource::BlackKey})
                for (const bool tinted : {false, true}) {
                    const BlendStyle style{mode, parameter, tinted ? 90 : 255, tinted ? 200 : 255,
                                           tinted ? 0 : 255};
                    std::vector<uint32_t> wide = screen, narrow = screen;
                    selectSpanBlender(style, alpha, true)(wide.data(), source.data(), Count, style);
                    selectSpanBlender(style, alpha, false)(narrow.data(), source.data(), Count,
                                                           style);
                    ASSERT_EQ(wide, narrow) << "mode " << mode << " parameter " << parameter
                                            << " alpha " << int(alpha) << " tinted " << tinted;
                }
}

TEST(CanvasFastPaths, WideAndBaselineSamplingReadTheSamePixels) {
    // A 37 x 23 picture walked along rows of every length up to 40, forwards
    // and backwards, across and slanted.
    std::vector<uint32_t> picture(37 * 23);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u);
    constexpr int64_t One = int64_t{1} << 32;
    struct Walk {
        int64_t u, du, v, dv;
    };
    const Walk walks[] = {{0, One * 36 / 40, 5 * One, 0},
                          {36 * One + One / 3, -One * 36 / 40, 22 * One, -One / 2},
                          {One / 7, One * 3 / 4 + 5, One / 9, One / 2 + 3}};
    const PictureWindow window{picture.data(), 37, 37, 23};
    for (const Walk& walk : walks)
        for (int count = 0; count <= 40; ++count) {
            std::vector<uint32_t> wide(40), narrow(40);
            sampleTurned(wide.data(), window, walk.u, walk.du, walk.v, walk.dv, count, true);
            sampleTurned(narrow.data(), window, walk.u, walk.du, walk.v, walk.dv, count, false);
            ASSERT_EQ(wide, narrow) << "count " << count;
            std::vector<int32_t> columns(40);
            for (int i = 0; i < count; ++i)
                columns[i] = static_cast<int32_t>((walk.u + i * walk.du) >> 32);
            gatherColumns(wide.data(), picture.data() + 37, 37, columns.data(), count, true);
            gatherColumns(narrow.data(), picture.data() + 37, 37, columns.data(), count, false);
            ASSERT_EQ(wide, narrow) << "count " << count;
        }
}

TEST(CanvasFastPaths, TheEnvironmentSwitchesTheWideBuildsOffWhereGathersAreChecked) {
    const char* off = std::getenv("FLOE_CANVAS_NO_WIDE_VECTORS");
    if (!off || std::string_view(off) != "1")
        GTEST_SKIP() << "for the run with FLOE_CANVAS_NO_WIDE_VECTORS=1";
#if CANVAS_CHECK_GATHERS
    // The second run of the tests, so that AddressSanitizer sees every read
    // of a picture: it must not gather.
    EXPECT_FALSE(useWideVectors());
#elif CANVAS_WIDE_VECTORS
    EXPECT_EQ(useWideVectors(), __builtin_cpu_supports("avx2") != 0)
        << "a stray variable must not slow down a Release build";
#endif
}

TEST(CanvasFastPaths, SkippingTransparentMarginsChangesNothing) {
    // A 20 x 16 picture whose alpha is 0 outside (5..13, 3..10).
    Picture picture = coordinatePicture(20, 16);
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 20; ++u)
            if (u < 5 || u > 13 || v < 3 || v > 10) picture.pixels[v * 20 + u] &= 0x00FFFFFFu;
    Picture unknown = picture;
    findVisibleBounds(picture);
    ASSERT_EQ(picture.visible.x, 5);
    ASSERT_EQ(picture.visible.width, 9);
    ASSERT_EQ(picture.visible.y, 3);
    ASSERT_EQ(picture.visible.height, 8);

    const auto drawAll = [](Canvas& canvas, const Picture& p) {
        canvas.drawPicture(-7, 30, p, true);
        canvas.drawPicturePart(100, 30, 2, 1, 15, 12, p, true, false);
        canvas.drawPicturePart(140, 30, 2, 1, 15, 12, p, true, true);
        canvas.drawPictureRotated(200, 200, 3, 4, 1.0, 0.0, p, true, true);
        canvas.drawPictureRotated(300, 200, 3, 4, 2.5, 0.0, p, true, true);
        canvas.drawPictureRotated(400, 200, 3, 4, 1.7, std::numbers::pi / 5, p, true, false);
        canvas.drawPictureRotated(500, 200, 15, 2, 0.8, -2.0, p, true, true);
    };
    Canvas cropped, whole;
    drawAll(cropped, picture);
    drawAll(whole, unknown);
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        ASSERT_EQ(cropped.pixels()[i], whole.pixels()[i])
            << "pixel " << i % ScreenWidth << ", " << i / ScreenWidth;
    EXPECT_GT(litPixels(whole), 500);
}

TEST(CanvasFastPaths, SkippingTooFaintPartsChangesNothing) {
    // A bright 40 x 40 picture whose alpha rises from 0 at its border to 255
    // at its centre, drawn on grey with parameters so low that its outer
    // rings round to 0.
    Picture picture = makePicture(40, 40, {}, true);
    for (int v = 0; v < 40; ++v)
        for (int u = 0; u < 40; ++u) {
            const uint32_t ring = std::min({u, v, 39 - u, 39 - v});
            picture.pixels.push_back(ring * 13 << 24 | (255 - u) << 16 | (255 - v) << 8 | 0xC0);
        }
    Picture unknown = picture;
    findVisibleBounds(picture);
    ASSERT_EQ(picture.faintlyVisible[6].x, 10);  // alpha >= 128 from ring 10 on
    Picture grey = makePicture(640, 480, {}, false);
    grey.pixels.assign(640 * 480, 0xFF808080u);
    Canvas cropped, whole;
    for (Canvas* canvas : {&cropped, &whole}) {
        const Picture& p = canvas == &cropped ? picture : unknown;
        canvas->drawPicture(0, 0, grey, false);
        int x = 30;
        for (const int mode : {BlendAlpha, BlendAdd, BlendSub, BlendMulAlpha})
            for (const int parameter : {1, 2, 3, 5, 9, 40, 127, 128, 255}) {
                canvas->setBlendMode(mode, parameter);
                canvas->drawPicture(x % 600, 20 + x / 600 * 50, p, true);
                canvas->drawPictureRotated(x % 600 + 20, 300 + x / 600 * 60, 17, 21, 1.3, 0.7, p,
                                           true, false);
                x += 45;
            }
    }
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        ASSERT_EQ(cropped.pixels()[i], whole.pixels()[i])
            << "pixel " << i % ScreenWidth << ", " << i / ScreenWidth;
}

TEST(CanvasFastPaths, ClearingLazilyGivesWhatClearingGives) {
    // Plain copies that join up along a row, leave gaps, overlap, cover rows
    // whole, and blended draws over rows not yet cleared: a cleared canvas must
    // end as a new one does.
    std::mt19937 random(3);
    Picture opaque = makePicture(300, 200, {}, false);
    for (int i = 0; i < 300 * 200; ++i) opaque.pixels.push_back(random() | 0xFF000000u);
    Picture wide = makePicture(640, 40, {}, false);
    wide.pixels.assign(640 * 40, 0xFF123456u);
    const auto drawAll = [&](Canvas& canvas) {
        canvas.setBlendMode(BlendNone, 255);
        canvas.drawPicture(-50, -20, opaque, false);
        canvas.drawPicture(250, 100, opaque, false);   // joins the first run
        canvas.drawPicture(560, 150, opaque, false);   // a gap before it
        canvas.drawPicture(0, 440, wide, false);       // whole rows
        canvas.drawPicture(100, 400, opaque, false);   // over whole rows
        canvas.setBlendMode(BlendAlpha, 128);
        canvas.drawPicture(100, 250, opaque, true);
        canvas.drawPictureRotated(600, 20, 150, 100, 0.4, 0.5, opaque, false, false);
        canvas.setBlendMode(BlendNone, 255);
    };
    Canvas fresh, cleared;
    cleared.setBlendMode(BlendNone, 255);
    for (int y = 0; y < ScreenHeight; y += 40) cleared.drawPicture(0, y, wide, false);
    cleared.clear();
    drawAll(cleared);
    drawAll(fresh);
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        ASSERT_EQ(cleared.pixels()[i], fresh.pixels()[i])
            << "pixel " << i % ScreenWidth << ", " << i / ScreenWidth;
    cleared.clear();
    EXPECT_EQ(litPixels(cleared), 0);
}

}  // namespace
