// The title screen with its menu of two entries, play and exit.
#pragma once

class TitleScene {
public:
    void reset();
    // 1 for play, -1 for exit, 0 to stay on the title.
    int update();
    void draw();

    int letterTiles[3] = {-1, -1, -1};
    int exitButtonTiles[4] = {-1, -1, -1, -1};
    int playButtonTiles[4] = {-1, -1, -1, -1};
    int backgroundPicture = -1;
    int logoPicture = -1;
    int maskPicture = -1;
    int cursor = 0;
    int cursorFrames = 0;
    int frame = 0;
    int buttonFrame = 0;
    float letterY[3] = {180.0f, 180.0f, 180.0f};
    float logoX = 230.0f;
    float logoY = 120.0f;
    int framesSinceReset = 0;
};
