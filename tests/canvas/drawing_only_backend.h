// The software backend with its device operations stubbed out, for testing
// what it draws and loads.
#pragma once

#include "platform/software/software_backend.h"

// Lets tests build the software backend without a window, input or mixer. Screen and kit calls
// succeed with 0, and input reports no keys, no buttons and a centred stick. Sound calls return
// −1, except the two music stops, which return 0. Only drawing and picture loading do real work.
class DrawingOnlyBackend : public SoftwareBackend {
public:
    int setScreenMode(int, int, int, int) override { return 0; }
    int startKit() override { return 0; }
    int endKit() override { return 0; }
    int flipScreen() override { return 0; }
    int processMessages() override { return 0; }
    int isKeyDown(int) override { return 0; }
    int getPadButtons(int) override { return 0; }
    int getPadStick(int* x, int* y, int) override { *x = *y = 0; return 0; }
    int loadSound(const char*, int) override { return -1; }
    int playSound(int, int, int) override { return -1; }
    int isSoundPlaying(int) override { return -1; }
    int stopSound(int) override { return -1; }
    int playSoundFile(const char*, int) override { return -1; }
    int loadMusic(const char*) override { return -1; }
    int playMusic(int, int) override { return -1; }
    int stopMusic() override { return 0; }
    int stopMusicPiece(int) override { return 0; }
};
