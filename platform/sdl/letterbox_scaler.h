// Scales the 640 x 480 picture up with nearest sampling into a target of any
// size: the largest rectangle of the picture's shape that fits, centred, with
// black bars around it (the same rectangle SDL's logical size gives).
#pragma once

#include <cstdint>
#include <vector>

struct LetterboxRect {
    int x, y, width, height;
};

// Where the picture lands in a target of the given size.
LetterboxRect letterboxRect(int targetWidth, int targetHeight);

class LetterboxScaler {
public:
    // Fills the whole target: the picture scaled into letterboxRect and the
    // bars black. Pitches are in bytes.
    void scale(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
               int targetWidth, int targetHeight);

private:
    void fitTo(int targetWidth, int targetHeight);

    int targetWidth_ = 0;
    int targetHeight_ = 0;
    LetterboxRect rect_{};
    // The source column of every column of the rectangle, and the source row
    // of every row.
    std::vector<int> columns_;
    std::vector<int> rows_;
};
