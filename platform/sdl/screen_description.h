// The words of the log's screen line.
#pragma once

#include <string>

// How the 640 x 480 picture is sized for an output of width x height pixels,
// in the rectangle that letterboxRect places it (the largest scale that
// fits): "scaled up", "scaled down" or "shown at 1:1".
std::string pictureScale(int width, int height);

// pictureScale, followed by " and letterboxed" where bars fill the rest.
std::string pictureFit(int width, int height);

// "60 Hz", or "refresh rate unknown" where the display reports none.
std::string refreshRateText(int hertz);
