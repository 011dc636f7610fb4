/*
 * Implements the recording fake: each overridden call appends its name and arguments as one text
 * line to `calls`, then answers from the public scripted fields. Loads go through `issue`, which
 * hands out handles from per-kind counters starting at 1 and notes them by path for `pictureOf`
 * and `soundOf`; sounds and music share one counter and one table. Only processMessages changes
 * state from call to call, counting passes and calling the test's `onPass` hook.
 */
#include "tests/support/recording_backend.h"

#include <cstdio>

namespace {
// Builds name(arg, arg): join("f", {"1", "2"}) gives "f(1, 2)", and an empty list gives "f()".
std::string join(const std::string& name, std::initializer_list<std::string> args) {
    std::string text = name + "(";
    bool first = true;
    for (const std::string& arg : args) {
        if (!first) text += ", ";
        text += arg;
        first = false;
    }
    return text + ")";
}
std::string str(int value) { return std::to_string(value); }
}  // namespace

// 17 significant digits tell any two distinct doubles apart, so a scale of 0.1 is recorded as
// 0.10000000000000001 and tests compare exact values.
std::string formatDouble(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Compares only the first prefix.size() characters, so a call shorter than the prefix never
// matches and an empty prefix returns every call in order.
std::vector<std::string> RecordingBackend::callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}

int RecordingBackend::pictureOf(const std::string& path) const {
    auto it = pictureHandles.find(path);
    return it == pictureHandles.end() ? -1 : it->second;
}

int RecordingBackend::soundOf(const std::string& path) const {
    auto it = soundHandles.find(path);
    return it == soundHandles.end() ? -1 : it->second;
}

void RecordingBackend::record(const std::string& text) { calls.push_back(text); }

// A path in failingPaths gets -1 without using a number or being noted, so later handles stay
// consecutive. emplace keeps an existing entry: loading "a.png" twice returns 1 then 2, while
// pictureOf("a.png") stays 1.
int RecordingBackend::issue(std::map<std::string, int>& table, const std::string& path,
                            int& next) {
    if (failingPaths.count(path)) return -1;
    const int handle = next++;
    table.emplace(path, handle);
    return handle;
}

int RecordingBackend::setScreenMode(int width, int height, int colourBits, int refreshRate) {
    record(join("setScreenMode", {str(width), str(height), str(colourBits), str(refreshRate)}));
    return 0;
}
int RecordingBackend::startKit() {
    record("startKit()");
    return startResult;
}
int RecordingBackend::endKit() {
    record("endKit()");
    return 0;
}
int RecordingBackend::setDrawTarget(int target) {
    record(join("setDrawTarget", {str(target)}));
    return 0;
}
int RecordingBackend::clearScreen() {
    record("clearScreen()");
    return 0;
}
int RecordingBackend::flipScreen() {
    record("flipScreen()");
    return 0;
}
int RecordingBackend::processMessages() {
    record("processMessages()");
    // passes is advanced before onPass runs, so the hook sees this call's number (0 on the first
    // call) while passes already counts it.
    const int pass = passes++;
    if (onPass) onPass(pass, *this);
    if (static_cast<size_t>(pass) < messageAnswers.size()) return messageAnswers[pass];
    // With messageAnswers {0, 0} the first two calls answer 0 and the third answers -1 when
    // quitAfterScript is set, else 0; an empty script answers 0 forever.
    return quitAfterScript && !messageAnswers.empty() ? -1 : 0;
}
int RecordingBackend::loadPicture(const char* path) {
    record(join("loadPicture", {path}));
    return issue(pictureHandles, path, nextPicture_);
}
int RecordingBackend::loadPictureTiles(const char* path, int count, int across, int down,
                                       int tileWidth, int tileHeight, int* handles,
                                       int softwareOnly) {
    record(join("loadPictureTiles", {path, str(count), str(across), str(down), str(tileWidth),
                                     str(tileHeight), str(softwareOnly)}));
    // On failure all count slots of the caller's handles array get -1; otherwise the tiles get
    // consecutive handles, e.g. 1, 2, 3 for count 3 on a fresh backend.
    const bool fails = failingPaths.count(path) > 0;
    for (int i = 0; i < count; ++i) handles[i] = fails ? -1 : nextPicture_++;
    // Only the first tile's handle is noted by path; count 0 notes nothing and still returns 0.
    if (!fails && count > 0) pictureHandles.emplace(path, handles[0]);
    return fails ? -1 : 0;
}
int RecordingBackend::drawPicture(int x, int y, int picture, int transparent) {
    record(join("drawPicture", {str(x), str(y), str(picture), str(transparent)}));
    return 0;
}
int RecordingBackend::drawPicturePart(int x, int y, int srcX, int srcY, int width, int height,
                                      int picture, int transparent, int mirrored) {
    record(join("drawPicturePart", {str(x), str(y), str(srcX), str(srcY), str(width), str(height),
                                    str(picture), str(transparent), str(mirrored)}));
    return 0;
}
int RecordingBackend::drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale,
                                         double angle, int picture, int transparent,
                                         int mirrored) {
    record(join("drawPictureRotated",
                {str(x), str(y), str(pivotX), str(pivotY), formatDouble(scale),
                 formatDouble(angle), str(picture), str(transparent), str(mirrored)}));
    return 0;
}
int RecordingBackend::setBlendMode(int mode, int parameter) {
    record(join("setBlendMode", {str(mode), str(parameter)}));
    return 0;
}
int RecordingBackend::setDrawBrightness(int red, int green, int blue) {
    record(join("setDrawBrightness", {str(red), str(green), str(blue)}));
    return 0;
}
unsigned int RecordingBackend::makeColour(int red, int green, int blue) {
    // The arguments are recorded as given, but only their low 8 bits are packed as 0xRRGGBB, so
    // red 300 contributes 44 (0x2C).
    record(join("makeColour", {str(red), str(green), str(blue)}));
    return (static_cast<unsigned>(red & 255) << 16) | (static_cast<unsigned>(green & 255) << 8) |
           static_cast<unsigned>(blue & 255);
}
int RecordingBackend::drawTextScaled(int x, int y, double scaleX, double scaleY,
                                     unsigned int colour, const std::string& text) {
    record(join("drawTextScaled", {str(x), str(y), formatDouble(scaleX), formatDouble(scaleY),
                                   std::to_string(colour), text}));
    return 0;
}
int RecordingBackend::isKeyDown(int keyCode) {
    auto it = keysDown.find(keyCode);
    const int down = it != keysDown.end() && it->second ? 1 : 0;
    record(join("isKeyDown", {str(keyCode)}));
    return down;
}
int RecordingBackend::getPadButtons(int pad) {
    record(join("getPadButtons", {str(pad)}));
    // Only pads 1 and 2 read the scripted arrays, leaving index 0 unused; any other pad answers 0,
    // and getPadStick likewise writes 0 to both axes.
    return pad == 1 || pad == 2 ? padButtons[pad] : 0;
}
int RecordingBackend::getPadStick(int* x, int* y, int pad) {
    record(join("getPadStick", {str(pad)}));
    const bool known = pad == 1 || pad == 2;
    *x = known ? padStickX[pad] : 0;
    *y = known ? padStickY[pad] : 0;
    return 0;
}
int RecordingBackend::loadSound(const char* path, int bufferCount) {
    record(join("loadSound", {path, str(bufferCount)}));
    return issue(soundHandles, path, nextSound_);
}
int RecordingBackend::playSound(int sound, int playType, int fromStart) {
    record(join("playSound", {str(sound), str(playType), str(fromStart)}));
    return 0;
}
int RecordingBackend::isSoundPlaying(int sound) {
    record(join("isSoundPlaying", {str(sound)}));
    auto it = soundPlaying.find(sound);
    if (it != soundPlaying.end()) return it->second;
    // A scripted answer wins; otherwise a handle from 1 to the last one issued by loadSound or
    // loadMusic answers 0, and any other number -1.
    return sound >= 1 && sound < nextSound_ ? 0 : -1;
}
int RecordingBackend::stopSound(int sound) {
    record(join("stopSound", {str(sound)}));
    return 0;
}
int RecordingBackend::playSoundFile(const char* path, int playType) {
    record(join("playSoundFile", {path, str(playType)}));
    return 0;
}
int RecordingBackend::loadMusic(const char* path) {
    record(join("loadMusic", {path}));
    return issue(soundHandles, path, nextSound_);
}
int RecordingBackend::playMusic(int music, int playType) {
    record(join("playMusic", {str(music), str(playType)}));
    return 0;
}
int RecordingBackend::stopMusic() {
    record("stopMusic()");
    return 0;
}
int RecordingBackend::stopMusicPiece(int music) {
    record(join("stopMusicPiece", {str(music)}));
    return 0;
}
