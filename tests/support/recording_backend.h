// A fake backend for the game's tests: records every call with its arguments,
// in order, as text ("drawPicture(0, 0, 3, 1)"); answers input, messages and
// sound questions from values the test scripts; hands out picture and sound
// handles so that the game's loading code runs unchanged.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"

class RecordingBackend : public Backend {
public:
    // Every call so far, one string each, doubles printed with %.17g.
    std::vector<std::string> calls;
    // The calls whose text starts with prefix (for example "draw").
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
    void clearCalls() { calls.clear(); }

    // Scripted answers. They hold until changed.
    int startResult = 0;
    std::map<int, int> keysDown;        // key code -> 1
    int padButtons[3] = {0, 0, 0};      // index 1 and 2
    int padStickX[3] = {0, 0, 0};
    int padStickY[3] = {0, 0, 0};
    std::map<int, int> soundPlaying;    // sound handle -> answer of isSoundPlaying
    // Answers of processMessages, one per call; once used up, 0 (or -1 when
    // quitAfterScript is set).
    std::vector<int> messageAnswers;
    bool quitAfterScript = true;
    // Called at the start of every processMessages with the pass number
    // (counting from 0), so a test can change the input per pass.
    std::function<void(int pass, RecordingBackend&)> onPass;
    int passes = 0;

    // Loads of these paths fail (-1).
    std::set<std::string> failingPaths;
    // Handles issued so far, by path.
    std::map<std::string, int> pictureHandles;
    std::map<std::string, int> soundHandles;
    // The handle a path was given (first tile for tiles), or -1.
    int pictureOf(const std::string& path) const;
    int soundOf(const std::string& path) const;

    int setScreenMode(int width, int height, int colourBits, int refreshRate) override;
    int startKit() override;
    int endKit() override;
    int setDrawTarget(int target) override;
    int clearScreen() override;
    int flipScreen() override;
    int processMessages() override;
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
    int isKeyDown(int keyCode) override;
    int getPadButtons(int pad) override;
    int getPadStick(int* x, int* y, int pad) override;
    int loadSound(const char* path, int bufferCount) override;
    int playSound(int sound, int playType, int fromStart) override;
    int isSoundPlaying(int sound) override;
    int stopSound(int sound) override;
    int playSoundFile(const char* path, int playType) override;
    int loadMusic(const char* path) override;
    int playMusic(int music, int playType) override;
    int stopMusic() override;
    int stopMusicPiece(int music) override;

private:
    void record(const std::string& text);
    int issue(std::map<std::string, int>& table, const std::string& path, int& next);
    int nextPicture_ = 1;
    int nextSound_ = 1;
};

// Formats a call the way RecordingBackend records it: name(arg, arg, ...).
std::string formatDouble(double value);
