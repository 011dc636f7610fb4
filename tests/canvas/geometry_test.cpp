#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>

#include "platform/canvas/canvas.h"
#include "tests/canvas/canvas_test_pictures.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Checks that the screen shows coordinatePicture pixel source(X, Y) wherever
// that is set, and black elsewhere.
template <typename Source>
void expectScreen(const Canvas& canvas, Source source) {
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            int u = -1, v = -1;
            source(x, y, u, v);
            const uint32_t expected = u < 0 ? 0u : shown(u, v);
            ASSERT_EQ(canvas.pixel(x, y), expected) << "at " << x << ", " << y;
        }
}

TEST(CanvasGeometry, DrawsAreClippedAtEveryEdge) {
    const Picture picture = coordinatePicture(4, 3);
    Canvas canvas;
    canvas.drawPicture(-2, -1, picture, true);   // top-left corner
    canvas.drawPicture(638, 478, picture, true); // bottom-right corner
    canvas.drawPicture(300, -2, picture, true);  // top edge
    canvas.drawPicture(-3, 200, picture, true);  // left edge
    canvas.drawPicture(700, 10, picture, true);  // wholly outside
    expectScreen(canvas, [](int x, int y, int& u, int& v) {
        for (const auto& [px, py] : {std::pair{-2, -1}, {638, 478}, {300, -2}, {-3, 200}})
            if (x >= px && x < px + 4 && y >= py && y < py + 3) u = x - px, v = y - py;
    });
}

TEST(CanvasGeometry, PartDrawsTheSourceRectangleMirroredOrNot) {
    const Picture picture = coordinatePicture(6, 5);
    Canvas canvas;
    canvas.drawPicturePart(10, 20, 2, 1, 3, 2, picture, true, false);
    canvas.drawPicturePart(30, 20, 2, 1, 3, 2, picture, true, true);
    // Clipped at the screen's left edge and at the picture's right edge.
    canvas.drawPicturePart(-1, 40, 4, 0, 4, 1, picture, true, false);
    expectScreen(canvas, [](int x, int y, int& u, int& v) {
        if (x >= 10 && x < 13 && y >= 20 && y < 22) u = 2 + (x - 10), v = 1 + (y - 20);
        if (x >= 30 && x < 33 && y >= 20 && y < 22) u = 4 - (x - 30), v = 1 + (y - 20);
        if (x == 0 && y == 40) u = 5, v = 0;
    });
}

TEST(CanvasGeometry, RotatedPutsThePivotOnTheScreenPoint) {
    const Picture picture = coordinatePicture(4, 4);
    Canvas canvas;
    canvas.drawPictureRotated(100, 100, 1, 2, 1.0, 0.0, picture, true, false);
    expectScreen(canvas, [](int x, int y, int& u, int& v) {
        if (x >= 99 && x < 103 && y >= 98 && y < 102) u = x - 99, v = y - 98;
    });
}

TEST(CanvasGeometry, QuarterTurnIsClockwiseOnTheScreen) {
    // Pixel centres: the screen pixel (X, Y) maps to u = 1 + (Y + 0.5 − 100),
    // v = 2 − (X + 0.5 − 100); the picture's rows run right to left.
    const Picture picture = coordinatePicture(4, 4);
    Canvas canvas;
    canvas.drawPictureRotated(100, 100, 1, 2, 1.0, Pi / 2, picture, true, false);
    expectScreen(canvas, [](int x, int y, int& u, int& v) {
        if (x >= 98 && x <= 101 && y >= 99 && y <= 102) u = y - 99, v = 101 - x;
    });
}

TEST(CanvasGeometry, ScaledSamplesTheNearestPixel) {
    Canvas canvas;
    // 0.3: a 10 x 10 picture covers 3 x 3 pixels whose centres fall on
    // source coordinates 1.67, 5 and 8.33.
    canvas.drawPictureRotated(50, 60, 0, 0, 0.3, 0.0, coordinatePicture(10, 10), true, false);
    // 2: each source pixel becomes 2 x 2; pivot (1, 1) lands on (200, 200).
    canvas.drawPictureRotated(200, 200, 1, 1, 2.0, 0.0, coordinatePicture(2, 2), true, false);
    // 0: nothing.
    canvas.drawPictureRotated(300, 300, 0, 0, 0.0, 0.0, coordinatePicture(4, 4), true, false);
    const int sampled[] = {1, 5, 8};
    expectScreen(canvas, [&](int x, int y, int& u, int& v) {
        if (x >= 50 && x < 53 && y >= 60 && y < 63) u = sampled[x - 50], v = sampled[y - 60];
        if (x >= 198 && x < 202 && y >= 198 && y < 202) u = (x - 198) / 2, v = (y - 198) / 2;
    });
}

TEST(CanvasGeometry, MirroredFlipsAboutThePicturesVerticalAxis) {
    const Picture picture = coordinatePicture(4, 2);
    Canvas canvas;
    canvas.drawPictureRotated(10, 10, 0, 0, 1.0, 0.0, picture, true, true);
    expectScreen(canvas, [](int x, int y, int& u, int& v) {
        if (x >= 10 && x < 14 && y >= 10 && y < 12) u = 3 - (x - 10), v = y - 10;
    });
}

TEST(CanvasGeometry, NonRightAngleTurnsAndScalesAboutThePivot) {
    // A 4 x 4 picture at scale 2 turned by 45 degrees: a diamond of about
    // 8 x 8 pixels (60 whose centres fall inside) around (200, 200).
    const Picture picture = coordinatePicture(4, 4);
    Canvas canvas;
    canvas.drawPictureRotated(200, 200, 2, 2, 2.0, Pi / 4, picture, true, false);
    EXPECT_EQ(canvas.pixel(200, 201), shown(2, 2));  // u 2.71, v 2.35
    EXPECT_EQ(canvas.pixel(197, 199), shown(0, 2));  // u 0.94, v 2.71
    EXPECT_EQ(canvas.pixel(200, 196), shown(0, 0));  // u 0.94, v 0.59
    EXPECT_EQ(canvas.pixel(203, 201), shown(3, 1));  // u 3.77, v 1.29
    EXPECT_EQ(canvas.pixel(200, 205), 0u);           // u 4.12: outside
    EXPECT_NEAR(litPixels(canvas), 60, 4);
}

TEST(CanvasGeometry, UnturnedUnitScaleCoversWhatTheStraightDrawCovers) {
    Picture picture = coordinatePicture(40, 30);
    for (int i = 0; i < 40 * 30; i += 7) picture.pixels[i] &= 0x00FFFFFFu;  // some transparent
    for (const auto& [x, y] : {std::pair{5, 7}, {-13, -9}, {620, 460}, {630, -20}}) {
        Canvas straight, rotated;
        straight.drawPicture(x, y, picture, true);
        rotated.drawPictureRotated(x + 11, y + 4, 11, 4, 1.0, 0.0, picture, true, false);
        for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
            ASSERT_EQ(straight.pixels()[i], rotated.pixels()[i]) << "placement " << x << ", " << y;
    }
}

TEST(CanvasGeometry, ExtremeTransformsStayInsideThePicture) {
    // Nothing to check but that no pixel outside the picture is read (the
    // sanitizers watch) and the draws end.
    const Picture picture = coordinatePicture(16, 16);
    Canvas canvas;
    for (const double scale : {1e-12, 1e-3, 0.999999, 37.5, 1e9, -2.0})
        for (const double angle : {0.0, 1e-9, Pi / 3, Pi, -2.5, 1e6})
            canvas.drawPictureRotated(320, 240, 8, 8, scale, angle, picture, true, true);
    canvas.drawPictureScaled(-5, -5, 1e-7, 300.0, picture, false);
    SUCCEED();
}

TEST(CanvasGeometry, ExtremeScalesDrawAtMostThePointOrTheWholeScreen) {
    // Shrunk a million times or more, a picture covers less than a pixel:
    // nothing may show further than the pixels that touch its point. Grown
    // past any size, a picture with its pivot inside covers the whole screen.
    const Picture picture = coordinatePicture(16, 16);
    struct Point {
        int x, y;
    };
    for (const double angle : {0.0, 0.3, Pi / 2, 2.5, -1.0, 1e6})
        for (const Point pivot : {Point{0, 0}, Point{8, 8}, Point{15, 3}, Point{16, 16}})
            for (const Point at : {Point{320, 240}, Point{0, 0}, Point{639, 479}, Point{-3, 100}}) {
                for (const double scale : {1e-300, 1e-100, 1e-12, 1e-9, 3e-7, 1e-6, 1e-5}) {
                    Canvas canvas;
                    canvas.drawPictureRotated(at.x, at.y, pivot.x, pivot.y, scale, angle, picture,
                                              true, false);
                    int strays = 0;
                    for (int y = 0; y < ScreenHeight; ++y)
                        for (int x = 0; x < ScreenWidth; ++x)
                            strays += canvas.pixel(x, y) != 0 &&
                                      !(x >= at.x - 1 && x <= at.x && y >= at.y - 1 && y <= at.y);
                    ASSERT_EQ(strays, 0)
                        << "scale " << scale << ", angle " << angle << ", pivot " << pivot.x << ", "
                        << pivot.y << ", point " << at.x << ", " << at.y;
                }
                if (pivot.x == 0 || pivot.x == 16) continue;  // the huge ones need the pivot inside
                for (const double scale : {1e6, 1e100, 4.5e161, 1e200, 1e300}) {
                    Canvas canvas;
                    canvas.drawPictureRotated(at.x, at.y, pivot.x, pivot.y, scale, angle, picture,
                                              true, false);
                    ASSERT_EQ(litPixels(canvas), ScreenWidth * ScreenHeight)
                        << "scale " << scale << ", angle " << angle << ", pivot " << pivot.x << ", "
                        << pivot.y << ", point " << at.x << ", " << at.y;
                }
            }

    // Grown so far along a row that the picture's pixels start beyond 2^53
    // screen pixels away, where doubles no longer count single pixels: the
    // draws show nothing, and end.
    Picture rightHalf = makePicture(2, 1, {0x00FFFFFFu, 0xFFFFFFFFu}, true);
    findVisibleBounds(rightHalf);
    const Picture dot = makePicture(1, 1, {0xFFFFFFFFu}, false);
    const std::function<void(Canvas&)> farDraws[] = {
        [&](Canvas& c) { c.drawPictureScaled(0, 0, 1e16, 1e-9, rightHalf, true); },
        [&](Canvas& c) { c.drawPictureRotated(0, 10, INT_MIN, 0, 4.3e6, 0.0, dot, false, false); },
    };
    for (size_t i = 0; i < std::size(farDraws); ++i) {
        Canvas canvas;
        farDraws[i](canvas);
        EXPECT_EQ(litPixels(canvas), 0) << "far draw " << i;
    }
}

}  // namespace
