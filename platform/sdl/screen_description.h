// The words of the log's screen line.
#pragma once

#include <string>

// How the 640 x 480 picture shows in an output of width x height pixels, in
// the rectangle that letterboxRect places it (the largest scale that fits,
// the rest filled with bars): "scaled up", "scaled down" or "shown at 1:1",
// followed by " and letterboxed" where bars show.
std::string pictureFit(int width, int height);

// "60 Hz", or "refresh rate unknown" where the display reports none.
std::string refreshRateText(int hertz);
