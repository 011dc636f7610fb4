// A backend without window or audio device: the real Canvas, input from a
// script, sounds that end as soon as they start. A run is a pure function of
// the data files and the input script. Used by tools/replay and the
// end-to-end tests.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/software/software_backend.h"

struct PadState {
    int buttons = 0;
    int stickX = 0;
    int stickY = 0;
};

// What the player holds during one pass of the main loop.
struct InputState {
    std::array<bool, 256> keys{};  // by DirectInput key code
    PadState pads[2];              // pad 1, pad 2
    bool quit = false;             // processMessages reports a quit request
};

// One sound operation as the backend carried it out.
struct SoundEvent {
    enum class Operation {
        LoadSound,
        LoadMusic,
        PlaySound,
        IsSoundPlaying,
        StopSound,
        PlaySoundFile,
        PlayMusic,
        StopMusic,
        StopMusicPiece,
    };
    Operation operation;
    // The sound or music handle played, stopped or asked about, or the one a
    // load issued; -1 for playSoundFile and stopMusic.
    int handle = -1;
    // The play type of playSound, playSoundFile and playMusic.
    int playType = 0;
    // With forward slashes: the file loaded or played by playSoundFile, or the
    // one the handle was loaded from ("" for a number never issued).
    std::string path;

    bool operator==(const SoundEvent&) const = default;
};

class HeadlessBackend : public SoftwareBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // The input of pass n (n counts processMessages calls from 0). Without a
    // source nothing is held.
    void setInputSource(std::function<InputState(int pass)> source);
    // processMessages returns -1 from pass `passes` on (negative: no limit).
    void setPassLimit(int passes);
    int passesStarted() const;
    // startKit fails (-1) while set, to test the game's reaction.
    void setStartFails(bool fails);
    // The file startKit writes the log to; without one (the default) the
    // log's lines go to standard error, so Log.txt stays the game's. A run
    // told a file does not start (-1) where the file cannot be made.
    void setLogFile(std::optional<std::string> path);
    // Why the last startKit could not make that file, or "".
    const std::string& logOpenFailure() const;
    // Why a line of the run's log file was lost (the first such failure), or
    // "" while every line reached it.
    const std::string& logWriteFailure() const;

    // The sound operations of the run so far, in order.
    const std::vector<SoundEvent>& soundEvents() const;
    void clearSoundEvents();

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
