/*
 * Tests the headless backend, which loads sounds and music only from files that decode and records
 * each sound operation as a `SoundEvent`. It reads keys and pads from a per-pass input source and
 * ends a run on a pass limit or a scripted quit. The `Headless` fixture writes sample files into a
 * scratch working directory and starts the kit in `SetUp`; `TearDown` ends it. One test loads the
 * same files through `SdlBackend` and requires identical handles. The last test checks that log
 * output goes to standard error unless a log file is set.
 */
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/kit.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/platform/sdl_test_support.h"
#include "tests/support/read_file.h"

// Failures print the events readably.
static void PrintTo(const SoundEvent& event, std::ostream* out) {
    *out << "{" << static_cast<int>(event.operation) << ", " << event.handle << ", "
         << event.playType << ", \"" << event.path << "\"}";
}

namespace {

// Members are built in order, so the drivers and scratch directory exist before `backend` and are
// destroyed after it.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        writeWav("Resources/sound/hit.wav", 50);
        writeWav("Resources/music/tune.wav", 50);
        writeWav("sound/confirm.wav", 2000);
        // The bytes begin like a tagged MP3 but hold no audio, so both backends are expected to
        // refuse the file.
        writeBytes("Resources/sound/broken.mp3", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 'x'});
        writeBytes("Resources/sound/empty.wav", {});
        // Files written as empty or as plain text are used only in the comparison with the SDL
        // backend.
        std::ofstream("Resources/sound/text.wav") << "not a sound at all\n";
        ASSERT_EQ(backend.startKit(), 0);
    }
    void TearDown() override { backend.endKit(); }

    DummyDrivers drivers;
    TempWorkingDir workingDir;
    HeadlessBackend backend;
};

TEST_F(Headless, HandlesOnlyForFilesThatDecodeAndEveryOperationRecorded) {
    // Sounds and music share one run of handles, and failed loads use none: hit.wav gets 1, the
    // two failures get -1, and tune.wav gets 2.
    EXPECT_EQ(backend.loadSound("Resources\\sound\\hit.wav", 3), 1);
    EXPECT_EQ(backend.loadSound("Resources\\sound\\missing.wav", 3), -1);
    EXPECT_EQ(backend.loadSound("Resources\\sound\\broken.mp3", 3), -1);
    EXPECT_EQ(backend.loadMusic("Resources\\music\\tune.wav"), 2);

    EXPECT_EQ(backend.playSound(1, PlayBackground, 1), 0);
    // `isSoundPlaying` returns -1 both for an invalid handle and for a music handle.
    EXPECT_EQ(backend.isSoundPlaying(1), 0) << "a sound has ended as soon as it starts";
    EXPECT_EQ(backend.isSoundPlaying(-1), -1);
    EXPECT_EQ(backend.isSoundPlaying(2), -1) << "a music handle is no sound";
    EXPECT_EQ(backend.stopSound(1), 0);
    EXPECT_EQ(backend.playMusic(2, PlayLoop), 0);
    EXPECT_EQ(backend.playMusic(-1, PlayLoop), -1);
    EXPECT_EQ(backend.stopMusicPiece(2), 0);
    EXPECT_EQ(backend.stopMusic(), 0);
    EXPECT_EQ(backend.playSoundFile("sound\\confirm.wav", PlayBackground), 0);
    EXPECT_EQ(backend.playSoundFile("sound\\missing.wav", PlayWait), -1);
    // Handle 7 was never issued, so the call fails, and its event carries no path.
    EXPECT_EQ(backend.playSound(7, PlayBackground, 1), -1);

    using enum SoundEvent::Operation;
    // Recorded paths use forward slashes even though the calls used backslashes. Operations with
    // no handle, or with an unknown one, record -1 or the given number with an empty path;
    // `StopMusic` and `PlaySoundFile` always record -1.
    const std::string hit = "Resources/sound/hit.wav";
    const std::string tune = "Resources/music/tune.wav";
    EXPECT_EQ(backend.soundEvents(), (std::vector<SoundEvent>{
                                         {LoadSound, 1, 0, hit},
                                         {LoadSound, -1, 0, "Resources/sound/missing.wav"},
                                         {LoadSound, -1, 0, "Resources/sound/broken.mp3"},
                                         {LoadMusic, 2, 0, tune},
                                         {PlaySound, 1, PlayBackground, hit},
                                         {IsSoundPlaying, 1, 0, hit},
                                         {IsSoundPlaying, -1, 0, ""},
                                         {IsSoundPlaying, 2, 0, tune},
                                         {StopSound, 1, 0, hit},
                                         {PlayMusic, 2, PlayLoop, tune},
                                         {PlayMusic, -1, PlayLoop, ""},
                                         {StopMusicPiece, 2, 0, tune},
                                         {StopMusic, -1, 0, ""},
                                         {PlaySoundFile, -1, PlayBackground, "sound/confirm.wav"},
                                         {PlaySoundFile, -1, PlayWait, "sound/missing.wav"},
                                         {PlaySound, 7, PlayBackground, ""},
                                     }));
    backend.clearSoundEvents();
    EXPECT_TRUE(backend.soundEvents().empty());
}

// The 0.5-second bound shows that `PlayWait` does not wait for a 2000-long file to finish.
TEST_F(Headless, PlayWaitReturnsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(backend.playSoundFile("sound\\confirm.wav", PlayWait), 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
}

// The headless run must accept exactly the files the real game accepts.
TEST_F(Headless, AcceptsExactlyTheFilesTheSdlBackendAccepts) {
    SdlBackend::Settings settings;
    settings.paced = false;
    settings.lockPaths = {"floe.lock"};
    // The paths cover a good file, a missing file, an undecodable file, an empty file, a text file
    // and a different letter case. Each path is tried as both a sound and music, so the SDL
    // results must agree in every case.
    const char* paths[] = {"Resources\\sound\\hit.wav", "Resources\\music\\tune.wav",
                           "Resources\\sound\\missing.wav", "Resources\\sound\\broken.mp3",
                           "Resources\\sound\\empty.wav", "Resources\\sound\\text.wav",
                           "RESOURCES\\Sound\\HIT.WAV"};
    std::vector<int> headlessSounds, headlessMusic;
    for (const char* path : paths) {
        headlessSounds.push_back(backend.loadSound(path, 3));
        headlessMusic.push_back(backend.loadMusic(path));
    }
    backend.endKit();
    SdlBackend real(settings);
    ASSERT_EQ(real.startKit(), 0);
    for (size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(real.loadSound(paths[i], 3), headlessSounds[i]);
        EXPECT_EQ(real.loadMusic(paths[i]), headlessMusic[i]);
    }
    real.endKit();
    // Guards against both backends agreeing only because every load failed.
    EXPECT_GT(headlessSounds[0], 0);
    EXPECT_EQ(headlessSounds[2], -1);
}

TEST_F(Headless, InputComesFromTheSourcePassByPass) {
    // The source is called once per `processMessages` with a pass number from 0, so `KeyW` is held
    // only after the second call. Pads are numbered from 1: pad 1 reads `pads[0]`, and pads 0 and
    // 3 read zero.
    backend.setInputSource([](int pass) {
        InputState input;
        input.keys[KeyW] = pass == 1;
        input.keys[KeyReturn] = pass >= 2;
        input.pads[0] = {PadButton1, -1000, 250};
        input.pads[1] = {PadLeft, 3, 4};
        return input;
    });
    EXPECT_EQ(backend.isKeyDown(KeyW), 0) << "nothing is held before the first pass";
    EXPECT_EQ(backend.getPadButtons(1), 0);
    ASSERT_EQ(backend.processMessages(), 0);
    EXPECT_EQ(backend.isKeyDown(KeyW), 0);
    EXPECT_EQ(backend.getPadButtons(1), PadButton1);
    ASSERT_EQ(backend.processMessages(), 0);
    EXPECT_EQ(backend.isKeyDown(KeyW), 1);
    EXPECT_EQ(backend.isKeyDown(KeyNumpadEnter), 0);
    ASSERT_EQ(backend.processMessages(), 0);
    EXPECT_EQ(backend.isKeyDown(KeyW), 0);
    EXPECT_EQ(backend.isKeyDown(KeyReturn), 1);
    for (int code : {-1, 256}) EXPECT_EQ(backend.isKeyDown(code), 0);

    int x = 0, y = 0;
    backend.getPadStick(&x, &y, 1);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1000, 250));
    backend.getPadStick(&x, &y, 2);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 4));
    EXPECT_EQ(backend.getPadButtons(2), PadLeft);
    for (int pad : {0, 3}) {
        backend.getPadStick(&x, &y, pad);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
        EXPECT_EQ(backend.getPadButtons(pad), 0);
    }
}

TEST_F(Headless, ThePassLimitAndAScriptedQuitEndTheRun) {
    backend.setPassLimit(3);
    // With a limit of 3, the fourth pass is refused with -1 and still counts as started, giving 4.
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(backend.processMessages(), 0) << pass;
    EXPECT_EQ(backend.processMessages(), -1);
    EXPECT_EQ(backend.passesStarted(), 4);

    HeadlessBackend scripted;
    scripted.setInputSource([](int pass) {
        InputState input;
        input.quit = pass == 1;
        return input;
    });
    // The quit flag on pass 1 ends the run on the second call.
    EXPECT_EQ(scripted.processMessages(), 0);
    EXPECT_EQ(scripted.processMessages(), -1);
}

// A game may run in the same folder: its Log.txt is left alone unless the
// headless run is told to write a file.
TEST(HeadlessStart, LogsToStandardErrorOrTheFileItIsToldAndFailsOnlyWhenToldTo) {
    // Starting and ending write only to standard error, so the directory stays empty. Once
    // `setLogFile` is called, the log goes to that file and nothing reaches standard error; no
    // Log.txt is created.
    TempWorkingDir workingDir;
    HeadlessBackend backend;
    testing::internal::CaptureStderr();
    backend.setStartFails(true);
    EXPECT_EQ(backend.startKit(), -1);
    backend.setStartFails(false);
    EXPECT_EQ(backend.startKit(), 0);
    EXPECT_EQ(backend.endKit(), 0);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Cannot start: told to fail"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Headless run"), std::string::npos) << printed;
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "the run wrote a file";

    backend.setLogFile("headless.log");
    testing::internal::CaptureStderr();
    EXPECT_EQ(backend.startKit(), 0);
    EXPECT_EQ(backend.endKit(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::string log = readFile("headless.log");
    EXPECT_NE(log.find("Headless run"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists("Log.txt"));
}

}  // namespace
