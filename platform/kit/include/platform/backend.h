// The seam behind kit.h: an abstract backend that carries out the kit's
// operations. The SDL backend is the real one; the headless backend runs the
// game without a window; tests install a recording fake. A public header of
// the kit, as kit.h is: the game uses it only to install a run's backend.
#pragma once

#include <string>

class Backend {
public:
    virtual ~Backend() = default;

    virtual int setScreenMode(int width, int height, int colourBits, int refreshRate) = 0;
    virtual int startKit() = 0;
    virtual int endKit() = 0;
    virtual int setDrawTarget(int target) = 0;
    virtual int clearScreen() = 0;
    virtual int flipScreen() = 0;
    virtual int processMessages() = 0;

    virtual int loadPicture(const char* path) = 0;
    virtual int loadPictureTiles(const char* path, int count, int across, int down, int tileWidth,
                                 int tileHeight, int* handles, int softwareOnly) = 0;
    virtual int drawPicture(int x, int y, int picture, int transparent) = 0;
    virtual int drawPicturePart(int x, int y, int srcX, int srcY, int width, int height,
                                int picture, int transparent, int mirrored) = 0;
    virtual int drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale,
                                   double angle, int picture, int transparent, int mirrored) = 0;
    virtual int setBlendMode(int mode, int parameter) = 0;
    virtual int setDrawBrightness(int red, int green, int blue) = 0;
    virtual unsigned int makeColour(int red, int green, int blue) = 0;
    // The text is already formatted by kit.cpp.
    virtual int drawTextScaled(int x, int y, double scaleX, double scaleY, unsigned int colour,
                               const std::string& text) = 0;

    virtual int isKeyDown(int keyCode) = 0;
    virtual int getPadButtons(int pad) = 0;
    virtual int getPadStick(int* x, int* y, int pad) = 0;

    virtual int loadSound(const char* path, int bufferCount) = 0;
    virtual int playSound(int sound, int playType, int fromStart) = 0;
    virtual int isSoundPlaying(int sound) = 0;
    virtual int stopSound(int sound) = 0;
    virtual int playSoundFile(const char* path, int playType) = 0;
    virtual int loadMusic(const char* path) = 0;
    virtual int playMusic(int music, int playType) = 0;
    virtual int stopMusic() = 0;
    virtual int stopMusicPiece(int music) = 0;
};

// Installs the backend that kit.h forwards to (not owned). The program's entry
// installs the SDL backend; tools and tests install their own. With none
// installed (nullptr) the kit cannot start and every operation fails.
void installBackend(Backend* backend);
Backend& installedBackend();
