// Start-up, shut-down, window messages and frame pacing of the SDL backend on
// SDL's dummy video and audio drivers.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/kit.h"
#include "platform/sdl/screen_description.h"
#include "tests/platform/sdl_backend_fixture.h"
#include "tests/support/read_file.h"

namespace {

std::string readLog() { return readFile("Log.txt"); }

using Clock = std::chrono::steady_clock;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

SdlBackend::Settings lockedBy(const char* lockPath, bool paced = false) {
    SdlBackend::Settings settings;
    settings.paced = paced;
    settings.lockPaths = {lockPath};
    return settings;
}

TEST(SdlStartup, StartWritesAFreshLogWithDriversScreenAndJoypads) {
    DummyDrivers drivers;
    TempWorkingDir workingDir;
    std::ofstream("Log.txt") << "left over from an earlier run\n";
    SdlBackend backend(lockedBy("floe.lock"));
    backend.setScreenMode(640, 480, 16, 60);
    ASSERT_EQ(backend.startKit(), 0);
    const std::string log = readLog();
    EXPECT_FALSE(contains(log, "left over")) << log;
    EXPECT_TRUE(contains(log, "Screen mode asked for: 640 x 480, 16 bits, 60 Hz")) << log;
    EXPECT_TRUE(contains(log, "Lock file: floe.lock\n")) << log;
    EXPECT_TRUE(contains(log, "Video driver: dummy")) << log;
    EXPECT_TRUE(contains(log, "Screen: desktop full screen")) << log;
    EXPECT_TRUE(contains(log, "Audio driver: dummy")) << log;
    EXPECT_TRUE(contains(log, "Joypads: none")) << log;
    EXPECT_EQ(backend.flipScreen(), 0);
    EXPECT_EQ(backend.processMessages(), 0);
    EXPECT_EQ(backend.endKit(), 0);
    // Everything was released: the kit starts again in the same process.
    ASSERT_EQ(backend.startKit(), 0);
    EXPECT_EQ(backend.endKit(), 0);
}

// Where the first place cannot hold the lock, the next is taken and the log
// says why the first was passed over.
TEST(SdlStartup, TheLogNamesTheLockFileAndThePlacesPassedOver) {
    DummyDrivers drivers;
    TempWorkingDir workingDir;
    SdlBackend::Settings settings;
    settings.paced = false;
    settings.lockPaths = {"missing/floe.lock", "floe.lock"};
    SdlBackend backend(settings);
    ASSERT_EQ(backend.startKit(), 0);
    EXPECT_TRUE(contains(readLog(),
                         "Lock file: floe.lock (cannot open the lock file missing/floe.lock: "
                         "No such file or directory)\n"))
        << readLog();
    backend.endKit();
}

TEST(SdlStartup, ASecondCopyFailsWhileTheFirstHoldsTheLock) {
    DummyDrivers drivers;
    TempWorkingDir workingDir;
    SdlBackend first(lockedBy("floe.lock"));
    SdlBackend second(lockedBy("floe.lock"));
    ASSERT_EQ(first.startKit(), 0);
    EXPECT_EQ(second.startKit(), -1);
    // The refused copy adds its reason; the running copy's log stays whole.
    EXPECT_TRUE(contains(readLog(), "another copy of the game is running")) << readLog();
    EXPECT_TRUE(contains(readLog(), "Video driver: dummy")) << readLog();
    first.endKit();
    EXPECT_EQ(second.startKit(), 0);
    second.endKit();
}

// The line names the display that the environment names for the driver, or
// passes on SDL's reason where it names none.
TEST(SdlStartup, FailsWithALogLineWhenTheDisplayCannotBeOpened) {
    const struct {
        const char* driver;
        const char* waylandDisplay;
        const char* line;
    } cases[] = {
        {"no-such-driver", "", "Cannot open the display: no-such-driver not available\n"},
        {"wayland", "floe-no-such-display",
         "Cannot start: the Wayland display \"floe-no-such-display\" named by WAYLAND_DISPLAY "
         "could not be opened\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        DummyDrivers drivers;
        TempWorkingDir workingDir;
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", std::filesystem::current_path().c_str());
        ScopedEnvironment wayland("WAYLAND_DISPLAY", c.waylandDisplay);
        ScopedEnvironment noDisplay("SDL_VIDEODRIVER", c.driver);
        SdlBackend backend(lockedBy("floe.lock"));
        EXPECT_EQ(backend.startKit(), -1);
        EXPECT_TRUE(contains(readLog(), c.line)) << readLog();
        // The lock went with the failed start.
        SdlBackend other(lockedBy("floe.lock"));
        ScopedEnvironment display("SDL_VIDEODRIVER", "dummy");
        EXPECT_EQ(other.startKit(), 0);
        other.endKit();
    }
}

// The log's screen line says how the 640 x 480 picture really shows: the
// largest scale that fits, with bars where the shapes differ.
TEST(SdlStartup, TheScreenLineSaysHowThePictureIsScaledAndWhetherBarsShow) {
    const struct {
        int width, height;
        const char* fit;
    } cases[] = {
        {640, 480, "shown at 1:1"},
        {1280, 960, "scaled up"},
        {1920, 1080, "scaled up and letterboxed"},
        {800, 480, "shown at 1:1 and letterboxed"},
        {640, 400, "scaled down and letterboxed"},
        {320, 240, "scaled down"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureFit(c.width, c.height), c.fit) << c.width;
    EXPECT_EQ(refreshRateText(60), "60 Hz");
    EXPECT_EQ(refreshRateText(0), "refresh rate unknown");
}

// Without a usable audio device the mixer runs on the dummy driver: files are
// still decoded, handles issued and sounds timed, only silently.
TEST(SdlStartup, WithoutAnAudioDeviceSoundsStillLoadAndPlaySilently) {
    DummyDrivers drivers;
    TempWorkingDir workingDir;
    ScopedEnvironment noAudio("SDL_AUDIODRIVER", "no-such-driver");
    writeWav("hit.wav", 100);
    SdlBackend backend(lockedBy("floe.lock"));
    ASSERT_EQ(backend.startKit(), 0);
    EXPECT_TRUE(contains(readLog(), "No audio device (")) << readLog();
    const int sound = backend.loadSound("hit.wav", 3);
    EXPECT_GT(sound, 0);
    EXPECT_EQ(backend.loadSound("missing.wav", 3), -1);
    EXPECT_EQ(backend.playSound(sound, PlayBackground, 1), 0);
    EXPECT_EQ(backend.isSoundPlaying(sound), 1);
    backend.endKit();
}

using SdlMessages = SdlBackendTest;

TEST_F(SdlMessages, AWindowCloseOrAltF4IsAQuitRequestThatStays) {
    EXPECT_EQ(backend.processMessages(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(backend.processMessages(), -1);
    EXPECT_EQ(backend.processMessages(), -1);
}

TEST_F(SdlMessages, AltF4IsAQuitRequest) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F4;
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    EXPECT_EQ(backend.processMessages(), -1);
}

TEST_F(SdlMessages, F4AloneIsNoQuitRequest) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F4;
    SDL_PushEvent(&key);
    EXPECT_EQ(backend.processMessages(), 0);
}

// Without the focus processMessages waits, with sound and music paused, and
// comes back with both playing again once the focus returns.
TEST_F(SdlMessages, WithoutTheFocusItWaitsWithTheSoundsPaused) {
    writeWav("long.wav", 3000);
    const int sound = backend.loadSound("long.wav", 3);
    const int music = backend.loadMusic("long.wav");
    backend.playSound(sound, PlayBackground, 1);
    backend.playMusic(music, PlayLoop);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::atomic<int> pausedWhileWaiting{-1};
    std::atomic<int> musicPausedWhileWaiting{-1};
    std::thread other([&] {
        SDL_Delay(200);
        pausedWhileWaiting = Mix_Paused(-1);
        musicPausedWhileWaiting = Mix_PausedMusic();
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    const auto start = Clock::now();
    EXPECT_EQ(backend.processMessages(), 0);
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    other.join();
    EXPECT_GE(waited, 0.15);
    EXPECT_EQ(pausedWhileWaiting, 1);
    EXPECT_EQ(musicPausedWhileWaiting, 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(backend.isSoundPlaying(sound), 1);
}

TEST_F(SdlMessages, AQuitWhileMinimisedReturnsMinusOne) {
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    std::thread other([] {
        SDL_Delay(100);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(backend.processMessages(), -1);
    other.join();
}

TEST_F(SdlMessages, NoKeyIsDownWithoutAKeyboardAndUnknownCodesReadZero) {
    for (int code : {KeyW, KeyReturn, KeyNumpadEnter, KeyAt, 0x00, 0x54, -1, 256}) {
        EXPECT_EQ(backend.isKeyDown(code), 0) << code;
    }
}

// 120 paced flips take two seconds at 60 frames a second. Printed as a
// measurement; the bound only catches pacing that is missing or far off.
TEST(SdlPacing, OneHundredTwentyPacedFlipsTakeAboutTwoSeconds) {
    DummyDrivers drivers;
    TempWorkingDir workingDir;
    SdlBackend backend(lockedBy("floe.lock", true));
    ASSERT_EQ(backend.startKit(), 0);
    backend.flipScreen();  // starts the schedule
    const auto start = Clock::now();
    for (int frame = 0; frame < 120; ++frame) backend.flipScreen();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("120 paced flips: %.4f s (%.3f frames a second)\n", seconds, 120 / seconds);
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 4.0);
    backend.endKit();
}

}  // namespace
