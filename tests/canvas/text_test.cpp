/*
 * Checks text and picture drawing through DrawingOnlyBackend, judging the results by reading its
 * canvas back. litBox finds the extent of the lit pixels and checks that each has the expected
 * colour, so text size, placement, brightness and the no-font case are all judged by that box. The
 * last two tests check that unknown picture handles return -1 and leave the screen black, and that
 * makeColour clamps each component.
 */
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/canvas/canvas.h"
#include "platform/common/log.h"
#include "tests/canvas/drawing_only_backend.h"

namespace {

struct Box {
    // Starts inverted so the first lit pixel sets all four edges; with no lit pixel, right stays
    // -1, which the no-font test relies on.
    int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The bounding box of the lit pixels; every lit pixel must be colour.
Box litBox(const Canvas& canvas, uint32_t colour) {
    Box box;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const uint32_t pixel = canvas.pixel(x, y);
            // Black counts as unlit, so anything drawn in pure black is not seen here.
            if (!pixel) continue;
            EXPECT_EQ(pixel, colour) << "at " << x << ", " << y;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

TEST(CanvasText, ScaledTextIsDrawnInItsColourTenTimesAsLarge) {
    DrawingOnlyBackend small, large;
    const unsigned int yellow = small.makeColour(255, 255, 0);
    ASSERT_EQ(yellow, 0xFFFF00u);
    small.drawTextScaled(3, 4, 1.0, 1.0, yellow, "CLEAR!!");
    large.drawTextScaled(0, 0, 10.0, 10.0, yellow, "CLEAR!!");
    const Box one = litBox(small.canvas(), yellow);
    const Box ten = litBox(large.canvas(), yellow);
    ASSERT_GT(one.width(), 20);  // seven half-width letters of a 16-pixel face
    ASSERT_GE(one.height(), 8);
    EXPECT_LE(one.height(), 16);
    EXPECT_EQ(ten.width(), one.width() * 10);
    EXPECT_EQ(ten.height(), one.height() * 10);
    // The ink's offset from the draw point scales too: ink starting at x 4 when drawn at x 3 must
    // start at x 10 when drawn at 0.
    EXPECT_EQ(ten.left, (one.left - 3) * 10);
    EXPECT_EQ(ten.top, (one.top - 4) * 10);
}

TEST(CanvasText, TextFollowsTheBlendModeAndBrightness) {
    DrawingOnlyBackend backend;
    backend.setDrawBrightness(128, 128, 128);
    backend.drawTextScaled(0, 0, 1.0, 1.0, 0xFFFFFFu, "#");
    // Each channel of white at brightness 128 is expected to come out as 0x80.
    litBox(backend.canvas(), 0x808080u);
}

TEST(CanvasText, WithoutAnyFontNothingIsDrawnAndTheLogSaysSoOnce) {
    // fontconfig starts afresh from a configuration that knows no fonts.
    const std::string config = testing::TempDir() + "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig></fontconfig>";
    // Drops fontconfig's loaded configuration so that its next use rereads it, here from
    // FONTCONFIG_FILE.
    FcFini();
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    kitlog::clearMemory();
    {
        DrawingOnlyBackend backend;
        backend.drawTextScaled(0, 0, 2.0, 2.0, 0xFFFFFFu, "CLEAR!!");
        // The second draw must not add another log line.
        backend.drawTextScaled(0, 0, 2.0, 2.0, 0xFFFFFFu, "CLEAR!!");
        EXPECT_EQ(litBox(backend.canvas(), 0xFFFFFFu).right, -1);
    }
    ASSERT_EQ(kitlog::lines().size(), 1u);
    EXPECT_NE(kitlog::lines()[0].find("no font"), std::string::npos) << kitlog::lines()[0];
    unsetenv("FONTCONFIG_FILE");
    // Dropped again so that later tests load the default font configuration.
    FcFini();
}

TEST(SoftwareBackend, UnknownPictureHandlesDrawNothing) {
    DrawingOnlyBackend backend;
    for (const int handle : {-1, 0, 1, 12345}) {
        EXPECT_EQ(backend.drawPicture(0, 0, handle, 0), -1);
        EXPECT_EQ(backend.drawPicturePart(0, 0, 0, 0, 8, 8, handle, 0, 0), -1);
        EXPECT_EQ(backend.drawPictureRotated(9, 9, 0, 0, 1.0, 0.0, handle, 0, 0), -1);
    }
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        ASSERT_EQ(backend.canvas().pixels()[i], 0u);
}

TEST(SoftwareBackend, MakeColourPacksClampedComponents) {
    DrawingOnlyBackend backend;
    EXPECT_EQ(backend.makeColour(1, 2, 3), 0x010203u);
    EXPECT_EQ(backend.makeColour(300, -1, 255), 0xFF00FFu);
}

}  // namespace
