#include "platform/sdl/screen_description.h"

#include "platform/canvas/canvas.h"

std::string pictureFit(int width, int height) {
    // The scale is min(width / 640, height / 480), compared without division.
    const long long across = static_cast<long long>(width) * ScreenHeight;
    const long long down = static_cast<long long>(height) * ScreenWidth;
    const bool widthDecides = across <= down;
    const int output = widthDecides ? width : height;
    const int picture = widthDecides ? ScreenWidth : ScreenHeight;
    const std::string scale = output > picture   ? "scaled up"
                              : output < picture ? "scaled down"
                                                 : "shown at 1:1";
    return across == down ? scale : scale + " and letterboxed";
}

std::string refreshRateText(int hertz) {
    return hertz > 0 ? std::to_string(hertz) + " Hz" : "refresh rate unknown";
}
