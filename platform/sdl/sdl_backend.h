// The real backend: a window (borderless desktop full screen with the 640 x
// 480 canvas scaled up and letterboxed, else a 640 x 480 window), frames paced
// to 60 a second, keyboard and joypads, sound and music on SDL2_mixer, and
// "Log.txt" written anew at every start.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/software/software_backend.h"

class SdlBackend : public SoftwareBackend {
public:
    struct Settings {
        // Frames paced to 60 a second; off, flipScreen returns at once.
        bool paced = true;
        // The places for the lock file that keeps a second copy from
        // starting, the first that can hold it taken; empty: the default
        // places (InstanceLock::defaultPaths).
        std::vector<std::string> lockPaths;
    };

    SdlBackend();
    explicit SdlBackend(Settings settings);
    ~SdlBackend() override;

    int setScreenMode(int width, int height, int colourBits, int refreshRate) override;
    int startKit() override;
    int endKit() override;
    int flipScreen() override;
    int processMessages() override;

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
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
