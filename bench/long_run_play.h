// The long run (tests/e2e/data/long_run.txt) played on the headless backend as
// tools/replay plays it, for the benchmarks: the time of every pass's update
// and draw, and the draws of its costliest pass, recorded so that they can be
// drawn again. Run from the repository root so that the data files are found.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/canvas/picture.h"

// The pass of the long run that takes longest to draw: 6 bodies, 32 particles
// of which 21 are steam grown to 1.3-3.2 times their size, the ice, the fog.
constexpr int WorstPass = 8450;

// One drawing call of a frame, with the backend's arguments.
struct DrawCall {
    enum Kind { Clear, Whole, Part, Rotated, Blend, Brightness } kind;
    int x = 0, y = 0, srcX = 0, srcY = 0, width = 0, height = 0, pivotX = 0, pivotY = 0;
    double scale = 1.0, angle = 0.0;
    int picture = 0;  // handle
    bool transparent = false, mirrored = false;
    int mode = 0, parameter = 0;              // Blend
    int red = 255, green = 255, blue = 255;   // Brightness
};

// The worst pass's calls and copies of the pictures they draw, by handle.
struct RecordedFrame {
    std::vector<DrawCall> calls;
    std::map<int, Picture> pictures;
    bool drewText = false;
};

// Microseconds per pass of the match (state 1) in the long run.
struct PassTimes {
    std::vector<double> update, draw;  // the update; the clear and the draw
    double worstPassDraw = 0;
};

// Plays the long run to the end. Returns false (and why) when the script or
// the data files cannot be read.
bool playLongRun(RecordedFrame* worst, PassTimes* times, std::string* error);
