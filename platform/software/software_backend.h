// The part of a backend that needs no devices: pictures decoded by libpng into
// memory and every draw done in software on a 640 x 480 Canvas. The SDL and
// headless backends derive from it and add window, input and sound.
#pragma once

#include <memory>

#include "platform/backend.h"

class Canvas;
struct Picture;

class SoftwareBackend : public Backend {
public:
    SoftwareBackend();
    ~SoftwareBackend() override;

    int setDrawTarget(int target) override;
    int clearScreen() override;
    int loadPicture(const char* path) override;
    int loadPictureTiles(const char* path, int count, int across, int down, int tileWidth,
                         int tileHeight, int* handles, int softwareOnly) override;
    int drawPicture(int x, int y, int picture, int transparent) override;
    int drawPicturePart(int x, int y, int srcX, int srcY, int width, int height, int picture,
                        int transparent, int mirrored) override;
    int drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale, double angle,
                           int picture, int transparent, int mirrored) override;
    int setBlendMode(int mode, int parameter) override;
    int setDrawBrightness(int red, int green, int blue) override;
    unsigned int makeColour(int red, int green, int blue) override;
    int drawTextScaled(int x, int y, double scaleX, double scaleY, unsigned int colour,
                       const std::string& text) override;

    // The back buffer: 640 x 480 XRGB8888.
    Canvas& canvas();
    // The picture behind a handle, or nullptr (for tools that redraw a frame).
    const Picture* picture(int handle) const;
    // Frees every picture and the font (called by endKit).
    void releaseDrawing();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
