// Small pictures and screen helpers for the canvas tests.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/canvas/canvas.h"

// A picture from its ARGB pixels, row after row.
inline Picture makePicture(int width, int height, std::initializer_list<uint32_t> pixels,
                           bool hasAlpha) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(pixels);
    picture.hasAlpha = hasAlpha;
    return picture;
}

// A picture whose pixel (u, v) is 0xFF000000 | (u + 1) << 8 | (v + 1): every
// pixel tells where it came from.
inline Picture coordinatePicture(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.hasAlpha = true;
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u)
            picture.pixels.push_back(0xFF000000u | uint32_t(u + 1) << 8 | uint32_t(v + 1));
    return picture;
}

// What the screen shows of coordinatePicture's pixel (u, v).
inline uint32_t shown(int u, int v) { return uint32_t(u + 1) << 8 | uint32_t(v + 1); }

// Sets one screen pixel to rgb, leaving the canvas's style as it was.
inline void paint(Canvas& canvas, int x, int y, uint32_t rgb) {
    const BlendStyle saved = canvas.style();
    canvas.setBlendMode(0, 255);
    canvas.setBrightness(255, 255, 255);
    canvas.drawPicture(x, y, makePicture(1, 1, {0xFF000000u | rgb}, false), false);
    canvas.setBlendMode(saved.mode, saved.parameter);
    canvas.setBrightness(saved.red, saved.green, saved.blue);
}

// The number of screen pixels that are not black.
inline int litPixels(const Canvas& canvas) {
    int count = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) count += canvas.pixels()[i] != 0;
    return count;
}
