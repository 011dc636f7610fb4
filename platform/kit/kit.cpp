/*
 * Routes each of the kit's drawing, input and sound calls to the Backend set by installBackend.
 * While none is set, the calls go to a NoBackend whose every call fails with -1 or reads 0. The
 * backend is looked up again on every call, so installing or clearing one takes effect on the next
 * call, with no other state to reset. Only drawTextScaled does work of its own: it turns its
 * printf-style format and arguments into one string before passing it on.
 */
#include "platform/kit.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/backend.h"

namespace {

// Stands in while no backend is installed: the kit cannot start, nothing is
// loaded, drawn or played, and no key or pad is down.
class NoBackend final : public Backend {
public:
    int setScreenMode(int, int, int, int) override { return -1; }
    int startKit() override { return -1; }
    int endKit() override { return -1; }
    int setDrawTarget(int) override { return -1; }
    int clearScreen() override { return -1; }
    int flipScreen() override { return -1; }
    int processMessages() override { return -1; }
    int loadPicture(const char*) override { return -1; }
    // Even while failing, this writes -1 into each of the count handles, so a caller reading them
    // finds none left unset; with count 0 nothing is written.
    int loadPictureTiles(const char*, int count, int, int, int, int, int* handles,
                         int) override {
        for (int i = 0; i < count; ++i) handles[i] = -1;
        return -1;
    }
    int drawPicture(int, int, int, int) override { return -1; }
    int drawPicturePart(int, int, int, int, int, int, int, int, int) override { return -1; }
    int drawPictureRotated(int, int, int, int, double, double, int, int, int) override {
        return -1;
    }
    int setBlendMode(int, int) override { return -1; }
    int setDrawBrightness(int, int, int) override { return -1; }
    // The colour comes back as 0, since this result is unsigned; the other calls report failure
    // with -1.
    unsigned int makeColour(int, int, int) override { return 0; }
    int drawTextScaled(int, int, double, double, unsigned int, const std::string&) override {
        return -1;
    }
    int isKeyDown(int) override { return 0; }
    int getPadButtons(int) override { return 0; }
    // Both outputs are set to 0 before -1 is returned, so a caller that ignores the result still
    // reads a centred stick.
    int getPadStick(int* x, int* y, int) override {
        *x = 0;
        *y = 0;
        return -1;
    }
    int loadSound(const char*, int) override { return -1; }
    int playSound(int, int, int) override { return -1; }
    int isSoundPlaying(int) override { return -1; }
    int stopSound(int) override { return -1; }
    int playSoundFile(const char*, int) override { return -1; }
    int loadMusic(const char*) override { return -1; }
    int playMusic(int, int) override { return -1; }
    int stopMusic() override { return -1; }
    int stopMusicPiece(int) override { return -1; }
};

// The one shared fallback; its members hold no state, so every caller can use the same object.
NoBackend none;
// Set only by installBackend and not owned here; it is dereferenced on every kit call, so it must
// stay alive until it is replaced.
Backend* installed = nullptr;

}  // namespace

// Passing nullptr puts NoBackend back in place for every later call.
void installBackend(Backend* backend) { installed = backend; }

Backend& installedBackend() { return installed ? *installed : none; }

int setScreenMode(int width, int height, int colourBits, int refreshRate) {
    return installedBackend().setScreenMode(width, height, colourBits, refreshRate);
}
int startKit() { return installedBackend().startKit(); }
int endKit() { return installedBackend().endKit(); }
int setDrawTarget(int target) { return installedBackend().setDrawTarget(target); }
int clearScreen() { return installedBackend().clearScreen(); }
int flipScreen() { return installedBackend().flipScreen(); }
int processMessages() { return installedBackend().processMessages(); }

int loadPicture(const char* path) { return installedBackend().loadPicture(path); }
int loadPictureTiles(const char* path, int count, int across, int down, int tileWidth,
                     int tileHeight, int* handles, int softwareOnly) {
    return installedBackend().loadPictureTiles(path, count, across, down, tileWidth, tileHeight,
                                               handles, softwareOnly);
}
int drawPicture(int x, int y, int picture, int transparent) {
    return installedBackend().drawPicture(x, y, picture, transparent);
}
int drawPicturePart(int x, int y, int srcX, int srcY, int width, int height, int picture,
                    int transparent, int mirrored) {
    return installedBackend().drawPicturePart(x, y, srcX, srcY, width, height, picture,
                                              transparent, mirrored);
}
int drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale, double angle,
                       int picture, int transparent, int mirrored) {
    return installedBackend().drawPictureRotated(x, y, pivotX, pivotY, scale, angle, picture,
                                                 transparent, mirrored);
}
int setBlendMode(int mode, int parameter) {
    return installedBackend().setBlendMode(mode, parameter);
}
int setDrawBrightness(int red, int green, int blue) {
    return installedBackend().setDrawBrightness(red, green, blue);
}
unsigned int makeColour(int red, int green, int blue) {
    return installedBackend().makeColour(red, green, blue);
}
// Formats in two passes over the arguments: one to measure the text and one to write it.
int drawTextScaled(int x, int y, double scaleX, double scaleY, unsigned int colour,
                   const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass consumes a va_list, so it runs on a copy and leaves the original fresh
    // for the writing pass.
    va_copy(copy, args);
    // With a null buffer and size 0, vsnprintf writes nothing and returns the length the text
    // would have without the terminator, or a negative value on an encoding error.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A length of 0 or below leaves text empty, and the empty string still goes to the backend.
    // For format "%d" and 42, the length is 2, the buffer is 3 bytes to hold the terminator, and
    // text is "42".
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        // Assigning exactly length characters drops the terminator that vsnprintf adds.
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return installedBackend().drawTextScaled(x, y, scaleX, scaleY, colour, text);
}

int isKeyDown(int keyCode) { return installedBackend().isKeyDown(keyCode); }
int getPadButtons(int pad) { return installedBackend().getPadButtons(pad); }
int getPadStick(int* x, int* y, int pad) { return installedBackend().getPadStick(x, y, pad); }

int loadSound(const char* path, int bufferCount) {
    return installedBackend().loadSound(path, bufferCount);
}
int playSound(int sound, int playType, int fromStart) {
    return installedBackend().playSound(sound, playType, fromStart);
}
int isSoundPlaying(int sound) { return installedBackend().isSoundPlaying(sound); }
int stopSound(int sound) { return installedBackend().stopSound(sound); }
int playSoundFile(const char* path, int playType) {
    return installedBackend().playSoundFile(path, playType);
}
int loadMusic(const char* path) { return installedBackend().loadMusic(path); }
int playMusic(int music, int playType) { return installedBackend().playMusic(music, playType); }
int stopMusic() { return installedBackend().stopMusic(); }
int stopMusicPiece(int music) { return installedBackend().stopMusicPiece(music); }
