// Placeholder until the SDL backend lands: a backend that cannot start.
#include "platform/backend.h"

namespace {
// Each call returns at once and has no effect.
class UnavailableBackend : public Backend {
public:
    int setScreenMode(int, int, int, int) override { return 0; }
    // Start-up always fails, so a game never reaches its loop through this backend.
    int startKit() override { return -1; }
    int endKit() override { return 0; }
    int setDrawTarget(int) override { return 0; }
    int clearScreen() override { return 0; }
    int flipScreen() override { return 0; }
    // -1 is the same answer SdlBackend gives once a quit is asked for.
    int processMessages() override { return -1; }
    int loadPicture(const char*) override { return -1; }
    // Every one of the count slots is still marked -1, as SoftwareBackend does before it decodes,
    // so a caller sees no handle; handles must hold count entries.
    int loadPictureTiles(const char*, int count, int, int, int, int, int* handles, int) override {
        for (int i = 0; i < count; ++i) handles[i] = -1;
        return -1;
    }
    int drawPicture(int, int, int, int) override { return 0; }
    int drawPicturePart(int, int, int, int, int, int, int, int, int) override { return 0; }
    int drawPictureRotated(int, int, int, int, double, double, int, int, int) override { return 0; }
    int setBlendMode(int, int) override { return 0; }
    int setDrawBrightness(int, int, int) override { return 0; }
    unsigned int makeColour(int, int, int) override { return 0; }
    int drawTextScaled(int, int, double, double, unsigned int, const std::string&) override { return 0; }
    int isKeyDown(int) override { return 0; }
    int getPadButtons(int) override { return 0; }
    // Both pointers are written, so neither may be null.
    int getPadStick(int* x, int* y, int) override { *x = *y = 0; return 0; }
    int loadSound(const char*, int) override { return -1; }
    int playSound(int, int, int) override { return 0; }
    int isSoundPlaying(int) override { return -1; }
    int stopSound(int) override { return 0; }
    int playSoundFile(const char*, int) override { return 0; }
    int loadMusic(const char*) override { return -1; }
    int playMusic(int, int) override { return 0; }
    int stopMusic() override { return 0; }
    int stopMusicPiece(int) override { return 0; }
};
}  // namespace

// The function-local static is built on the first call and is the same object on every later call.
Backend& defaultBackend() {
    static UnavailableBackend backend;
    return backend;
}
