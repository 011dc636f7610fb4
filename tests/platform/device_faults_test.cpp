// The whole game on the SDL backend (SDL's dummy video driver, unpaced) with
// its data files while a device fails: no audio device at all, and a joypad
// unplugged in the middle of a match and plugged in again.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "game/fresh_run.h"
#include "game/main_loop.h"
#include "game/sounds.h"
#include "platform/backend.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/platform/sdl_test_support.h"
#include "tests/platform/temp_working_dir.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"

namespace fs = std::filesystem;

namespace {

std::string readLog() { return readFile("Log.txt"); }

// Runs the game from a scratch directory that sees the repository's data
// files, on an unpaced SDL backend, calling eachPass(pass) after every drawn
// pass; a quit request ends it after the given number of passes.
class GameOnSdl : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* data : {"Resources", "sound"}) {
            if (!fs::exists(root_ / data)) GTEST_SKIP() << "no data files beside the sources";
            fs::create_directory_symlink(root_ / data, data);
        }
    }

    int run(int startState, int passes, const std::function<void(int pass)>& eachPass) {
        SdlBackend::Settings settings;
        settings.paced = false;
        settings.lockPaths = {"floe.lock"};
        SdlBackend backend(settings);
        FreshRun fresh(backend);
        int pass = 0;
        LoopHooks hooks;
        hooks.startState = startState;
        hooks.onDrawn = [&](int, const Scenes&) {
            eachPass(pass);
            if (++pass == passes) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
        return runGame(hooks);
    }

    // Asked before the working directory changes to the scratch one.
    fs::path root_ = sourceDirectory();
    DummyDrivers drivers;
    TempWorkingDir workingDir;
};

// Every sound and music piece still loads and plays, on SDL's dummy audio
// driver; only the log tells that nothing is heard.
TEST_F(GameOnSdl, WithoutAnAudioDeviceEverySoundLoadsAndTheGamePlaysSilently) {
    ScopedEnvironment noAudio("SDL_AUDIODRIVER", "no-such-driver");
    bool musicPlayed = false;
    bool soundPlayed = false;
    Sounds table;
    const int exitCode = run(StateTutorial, 60, [&](int pass) {
        musicPlayed = musicPlayed || Mix_PlayingMusic() == 1;
        if (pass == 30) {
            table = sounds();
            soundPlayed = playSound(sounds().seCollision1, PlayBackground, 1) == 0 &&
                          isSoundPlaying(sounds().seCollision1) == 1;
        }
    });
    EXPECT_EQ(exitCode, 0);
    const std::string log = readLog();
    EXPECT_NE(log.find("No audio device ("), std::string::npos) << log;
    EXPECT_NE(log.find("sounds and music play silently"), std::string::npos) << log;
    EXPECT_EQ(log.find("Cannot load "), std::string::npos) << log;
    for (int handle : {table.seCollision1, table.seBreakSuccess, table.voiceP1Hot,
                       table.voiceP2Death, table.bgmMain, table.bgmTitle, table.bgmTutorial}) {
        EXPECT_NE(handle, -1);
    }
    EXPECT_TRUE(musicPlayed) << "the tutorial's music plays on the silent mixer";
    EXPECT_TRUE(soundPlayed);
}

// A virtual game controller for SDL: plugged in, moved and unplugged by the
// test. Joystick input reaches the game although the dummy window never has
// the focus.
class VirtualPad {
public:
    ~VirtualPad() { unplug(); }

    void plugIn() {
        const int index = attachVirtualController("Virtual pad");
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    void unplug() {
        if (!joystick_) return;
        detachVirtualController(joystick_);
        joystick_ = nullptr;
    }
    void holdStick(Sint16 x, Sint16 y) { setVirtualStick(joystick_, x, y); }
    void holdButton(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
    }

private:
    JoystickEventsInBackground inBackground_;
    SDL_Joystick* joystick_ = nullptr;
};

struct PadReading {
    int buttons = 0;
    int x = 0;
    int y = 0;
    bool operator==(const PadReading&) const = default;
};

PadReading readPad(int pad) {
    PadReading reading;
    reading.buttons = getPadButtons(pad);
    getPadStick(&reading.x, &reading.y, pad);
    return reading;
}

// Pad 1 is plugged in during the match, pushed right with the first button
// held, unplugged, and plugged in again pushed left. A change reaches the kit
// within the next few passes; the passes between are not checked.
TEST_F(GameOnSdl, AJoypadUnpluggedInAMatchReadsZeroAndWorksAgainOncePluggedBackIn) {
    VirtualPad pad;
    constexpr int PlugIn = 10;
    constexpr int Unplug = 60;
    constexpr int PlugInAgain = 120;
    constexpr int Settling = 3;
    constexpr PadReading Nothing{0, 0, 0};
    const struct {
        int from;
        PadReading expected;
    } phases[] = {{0, Nothing},
                  {PlugIn + Settling, {PadRight | PadButton1, 1000, 0}},
                  {Unplug + Settling, Nothing},
                  {PlugInAgain + Settling, {PadLeft, -1000, 0}}};
    const auto settling = [&](int pass) {
        return std::any_of(std::begin(phases) + 1, std::end(phases), [&](const auto& p) {
            return pass >= p.from - Settling && pass < p.from;
        });
    };
    std::vector<std::pair<int, PadReading>> wrong;
    const int exitCode = run(StateMatch, 180, [&](int pass) {
        if (pass == PlugIn) {
            pad.plugIn();
            pad.holdStick(32767, 0);
            pad.holdButton(SDL_CONTROLLER_BUTTON_A);
        } else if (pass == Unplug) {
            pad.unplug();
        } else if (pass == PlugInAgain) {
            pad.plugIn();
            pad.holdStick(-32768, 0);
        }
        if (settling(pass)) return;
        const auto phase = std::find_if(std::rbegin(phases), std::rend(phases),
                                        [&](const auto& p) { return pass >= p.from; });
        const PadReading seen = readPad(1);
        if (!(seen == phase->expected) || !(readPad(2) == Nothing)) wrong.emplace_back(pass, seen);
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " passes read wrong, the first: pass "
                               << wrong.front().first << ", buttons "
                               << wrong.front().second.buttons << ", stick "
                               << wrong.front().second.x << ", " << wrong.front().second.y;
    const std::string log = readLog();
    EXPECT_NE(log.find("Joypad removed"), std::string::npos) << log;
}

}  // namespace
