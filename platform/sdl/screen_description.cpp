/*
 * Turns the rectangle that letterboxRect gives for an output size into the log's words, judging
 * the scale by the shown width against the canvas width and the bars by the shown size against the
 * output's.
 */
#include "platform/sdl/screen_description.h"

#include "platform/canvas/canvas.h"
#include "platform/sdl/letterbox_scaler.h"

namespace {

// Width alone decides; an output of 1920 x 1080 gives a shown width above 640, so "scaled up".
std::string scaleOf(const LetterboxRect& shown) {
    return shown.width > ScreenWidth   ? "scaled up"
           : shown.width < ScreenWidth ? "scaled down"
                                       : "shown at 1:1";
}

}  // namespace

std::string pictureScale(int width, int height) { return scaleOf(letterboxRect(width, height)); }

std::string pictureFit(int width, int height) {
    const LetterboxRect shown = letterboxRect(width, height);
    const std::string scale = scaleOf(shown);
    // Bars are counted where the shown rectangle falls short of the output on either axis.
    const bool bars = shown.width != width || shown.height != height;
    return bars ? scale + " and letterboxed" : scale;
}

// Zero or a negative value reads as unknown.
std::string refreshRateText(int hertz) {
    return hertz > 0 ? std::to_string(hertz) + " Hz" : "refresh rate unknown";
}
