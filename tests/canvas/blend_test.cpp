/*
 * Checks the canvas's blend arithmetic one pixel at a time: a 1 x 1 source in a fixed colour is
 * drawn over a fixed screen colour, and the result is compared with values worked out by hand.
 * Cases cover every mode at alpha and parameter 0, 128 and 255, opaque drawing that ignores the
 * picture's alpha, the brightness tint applied before blending, clamping of out-of-range settings,
 * an unknown mode, and clearing.
 */
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/kit.h"
#include "tests/canvas/canvas_test_pictures.h"

namespace {

constexpr uint32_t Screen = 0x2850A0;  // d = (40, 80, 160)
constexpr uint32_t Colour = 0xC86432;  // s = (200, 100, 50)

// One source pixel with alpha α drawn with transparency over the screen
// colour, every value worked out from the equations with each product of two
// 0..255 values divided by 255 and rounded to the nearest integer.
struct BlendCase {
    // A blend mode constant from kit.h.
    int mode;
    // Placed in the source's top byte.
    int alpha;
    int parameter;
    // The screen's RGB after the draw.
    uint32_t expected;
};

// Each call uses a fresh canvas, so no style carries over between cases.
uint32_t drawOne(int mode, int parameter, uint32_t argb, bool transparent) {
    Canvas canvas;
    paint(canvas, 5, 5, Screen);
    canvas.setBlendMode(mode, parameter);
    canvas.drawPicture(5, 5, makePicture(1, 1, {argb}, true), transparent);
    return canvas.pixel(5, 5);
}

TEST(CanvasBlend, EachModeWithAlphaAndParameter) {
    const BlendCase cases[] = {
        {BlendNone, 0, 0, 0x2850A0},       {BlendNone, 0, 128, 0x2850A0},
        {BlendNone, 0, 255, 0x2850A0},     {BlendNone, 128, 0, 0x785A69},
        {BlendNone, 128, 128, 0x785A69},   {BlendNone, 128, 255, 0x785A69},
        {BlendNone, 255, 0, 0xC86432},     {BlendNone, 255, 128, 0xC86432},
        {BlendNone, 255, 255, 0xC86432},   {BlendAlpha, 0, 0, 0x2850A0},
        {BlendAlpha, 0, 128, 0x2850A0},    {BlendAlpha, 0, 255, 0x2850A0},
        {BlendAlpha, 128, 0, 0x2850A0},    {BlendAlpha, 128, 128, 0x505584},
        {BlendAlpha, 128, 255, 0x785A69},  {BlendAlpha, 255, 0, 0x2850A0},
        {BlendAlpha, 255, 128, 0x785A69},  {BlendAlpha, 255, 255, 0xC86432},
        {BlendAdd, 0, 0, 0x2850A0},        {BlendAdd, 0, 128, 0x2850A0},
        {BlendAdd, 0, 255, 0x2850A0},      {BlendAdd, 128, 0, 0x2850A0},
        {BlendAdd, 128, 128, 0x5A69AD},    {BlendAdd, 128, 255, 0x8C82B9},
        {BlendAdd, 255, 0, 0x2850A0},      {BlendAdd, 255, 128, 0x8C82B9},
        {BlendAdd, 255, 255, 0xF0B4D2},    {BlendSub, 0, 0, 0x2850A0},
        {BlendSub, 0, 128, 0x2850A0},      {BlendSub, 0, 255, 0x2850A0},
        {BlendSub, 128, 0, 0x2850A0},      {BlendSub, 128, 128, 0x003793},
        {BlendSub, 128, 255, 0x001E87},    {BlendSub, 255, 0, 0x2850A0},
        {BlendSub, 255, 128, 0x001E87},    {BlendSub, 255, 255, 0x00006E},
        {BlendMulAlpha, 0, 0, 0x2850A0},   {BlendMulAlpha, 0, 128, 0x2850A0},
        {BlendMulAlpha, 0, 255, 0x2850A0}, {BlendMulAlpha, 128, 0, 0x2850A0},
        {BlendMulAlpha, 128, 128, 0x264480}, {BlendMulAlpha, 128, 255, 0x24385F},
        {BlendMulAlpha, 255, 0, 0x2850A0}, {BlendMulAlpha, 255, 128, 0x24385F},
        {BlendMulAlpha, 255, 255, 0x1F1F1F},
    };
    for (const BlendCase& c : cases) {
        // For BlendNone at alpha 128, red = 200·128/255 ≈ 100 plus 40·127/255 ≈ 20, which is 120
        // (0x78); BlendNone ignores the parameter.
        const uint32_t argb = uint32_t(c.alpha) << 24 | Colour;
        EXPECT_EQ(drawOne(c.mode, c.parameter, argb, true), c.expected)
            << "mode " << c.mode << " alpha " << c.alpha << " parameter " << c.parameter;
    }
}

TEST(CanvasBlend, WithoutTransparencyTheAlphaCountsAsOne) {
    // Alpha 0 in the picture, but drawn without transparency: α = 1.
    const uint32_t argb = Colour;
    // At alpha 1 the source replaces the screen in BlendNone, and at full strength it saturates in
    // BlendAdd.
    EXPECT_EQ(drawOne(BlendNone, 0, argb, false), 0xC86432u);
    EXPECT_EQ(drawOne(BlendAlpha, 128, argb, false), 0x785A69u);
    EXPECT_EQ(drawOne(BlendAdd, 255, argb, false), 0xF0B4D2u);
    EXPECT_EQ(drawOne(BlendMulAlpha, 255, argb, false), 0x1F1F1Fu);
}

TEST(CanvasBlend, BrightnessMultipliesTheSourceInEveryMode) {
    // Brightness (128, 255, 0) turns s = (200, 100, 50) into (100, 100, 0).
    struct Case {
        int mode, parameter;
        uint32_t expected;
    };
    // BlendSub at 255 gives 40−100 and 80−100, both clamped to 0, while 160−0 = 160 (0xA0).
    const Case cases[] = {
        {BlendNone, 255, 0x646400},     {BlendNone, 128, 0x646400},
        {BlendAlpha, 255, 0x646400},    {BlendAlpha, 128, 0x465A50},
        {BlendAdd, 255, 0x8CB4A0},      {BlendAdd, 128, 0x5A82A0},
        {BlendSub, 255, 0x0000A0},      {BlendSub, 128, 0x001EA0},
        {BlendMulAlpha, 255, 0x101F00}, {BlendMulAlpha, 128, 0x1C3850},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        paint(canvas, 0, 0, Screen);
        canvas.setBlendMode(c.mode, c.parameter);
        canvas.setBrightness(128, 255, 0);
        canvas.drawPicture(0, 0, makePicture(1, 1, {0xFF000000u | Colour}, true), true);
        EXPECT_EQ(canvas.pixel(0, 0), c.expected)
            << "mode " << c.mode << " parameter " << c.parameter;
    }
}

TEST(CanvasBlend, SettingsAreClampedAndUnknownModesCountAsNone) {
    Canvas canvas;
    // 300 clamps to 255, −4 to 0 and 999 to 255.
    canvas.setBlendMode(BlendAlpha, 300);
    canvas.setBrightness(-4, 999, 128);
    EXPECT_EQ(canvas.style().parameter, 255);
    EXPECT_EQ(canvas.style().red, 0);
    EXPECT_EQ(canvas.style().green, 255);
    EXPECT_EQ(canvas.style().blue, 128);
    canvas.setBlendMode(BlendAdd, -20);
    EXPECT_EQ(canvas.style().parameter, 0);
    // Parameter −20 clamps to 0, so Add contributes nothing and the screen stays unchanged.
    EXPECT_EQ(drawOne(BlendAdd, -20, 0xFF000000u | Colour, true), Screen);
    // Mode 77 draws as BlendNone does at alpha 128, matching 0x785A69 from the first table.
    EXPECT_EQ(drawOne(77, 0, 0x80000000u | Colour, true), 0x785A69u);
}

TEST(CanvasBlend, ClearScreenMakesEveryPixelBlack) {
    Canvas canvas;
    // The last pixel of the screen checks that clearing reaches the end of the buffer.
    paint(canvas, 639, 479, 0xFFFFFF);
    canvas.clear();
    EXPECT_EQ(litPixels(canvas), 0);
}

}  // namespace
