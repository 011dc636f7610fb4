// The sound and music rules of the SDL backend, on SDL's dummy audio driver,
// where sounds play and end in real time without a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/kit.h"
#include "platform/common/log.h"
#include "tests/platform/sdl_backend_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed steady-clock time as fractional seconds: 250 ms after start gives 0.25.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Polls until done() or the time runs out; true when done.
template <typename Done>
bool within(double seconds, Done done) {
    // done() is checked before the deadline, so a condition that is already true returns true even
    // with a zero timeout, and the deadline is only checked after a poll that fails.
    const auto start = Clock::now();
    while (!done()) {
        if (secondsSince(start) > seconds) return false;
        SDL_Delay(5);
    }
    return true;
}

// Global, because Mix_ChannelFinished takes a plain function pointer; SetUp clears it so no test
// sees channels recorded by an earlier one.
std::vector<int> finishedChannels;
void recordFinished(int channel) { finishedChannels.push_back(channel); }

// With -1, Mix_Playing counts the playing channels across all allocated channels.
int playingChannels() { return Mix_Playing(-1); }

class SoundRules : public SdlBackendTest {
protected:
    // The tests rely on long and tune outlasting their waits, and on short and jingle ending
    // within them.
    void SetUp() override {
        writeWav("long.wav", 2000);
        writeWav("short.wav", 60);
        writeWav("tune.wav", 1500);
        writeWav("jingle.wav", 80);
        SdlBackendTest::SetUp();
        finishedChannels.clear();
    }
    void TearDown() override {
        // Unhooks the callback before the base teardown, so channels halted during shutdown are
        // not appended, and no later test inherits the hook.
        Mix_ChannelFinished(nullptr);
        SdlBackendTest::TearDown();
    }
};

// Three buffers allow three overlapping plays; a fourth and then a fifth stop the first and then
// the second channel taken, oldest first, keeping three playing.
TEST_F(SoundRules, AFourthOverlappingPlayOfAThreeBufferSoundRestartsTheOldest) {
    const int sound = backend.loadSound("long.wav", 3);
    ASSERT_GT(sound, 0);
    std::vector<int> channels;
    for (int play = 0; play < 3; ++play) {
        const int before = playingChannels();
        ASSERT_EQ(backend.playSound(sound, PlayBackground, 1), 0);
        ASSERT_EQ(playingChannels(), before + 1) << "each of the first three plays takes a buffer";
        // Records the channels in the order their plays started: on each pass, only the newly busy
        // channel is added. Mix_AllocateChannels(-1) reads the channel count without changing it.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            const bool known =
                std::find(channels.begin(), channels.end(), channel) != channels.end();
            if (Mix_Playing(channel) && !known) channels.push_back(channel);
        }
    }
    ASSERT_EQ(channels.size(), 3u);
    // Hooked only after the three plays, so the record holds exactly the channels that later plays
    // stop.
    Mix_ChannelFinished(recordFinished);
    ASSERT_EQ(backend.playSound(sound, PlayBackground, 1), 0);
    EXPECT_EQ(playingChannels(), 3);
    EXPECT_EQ(finishedChannels, std::vector<int>{channels[0]});
    ASSERT_EQ(backend.playSound(sound, PlayBackground, 1), 0);
    EXPECT_EQ(finishedChannels, (std::vector<int>{channels[0], channels[1]}));
}

// A music handle is not a sound handle, so it gets -1 from the sound calls, the same as 0,
// negative or never-issued numbers.
TEST_F(SoundRules, IsSoundPlayingAnswersOneWhilePlayingZeroOnceEndedAndMinusOneForNoSound) {
    const int sound = backend.loadSound("short.wav", 3);
    const int music = backend.loadMusic("tune.wav");
    ASSERT_GT(sound, 0);
    ASSERT_GT(music, 0);
    EXPECT_EQ(backend.isSoundPlaying(sound), 0);
    backend.playSound(sound, PlayBackground, 1);
    EXPECT_EQ(backend.isSoundPlaying(sound), 1);
    // short.wav ends by itself well inside two seconds.
    EXPECT_TRUE(within(2.0, [&] { return backend.isSoundPlaying(sound) == 0; }));
    for (int invalid : {-1, 0, music, 999}) {
        SCOPED_TRACE(invalid);
        EXPECT_EQ(backend.isSoundPlaying(invalid), -1);
        EXPECT_EQ(backend.playSound(invalid, PlayBackground, 1), -1);
        EXPECT_EQ(backend.stopSound(invalid), -1);
    }
}

// Two buffers of one sound are stopped together, while a different sound loaded from the same file
// keeps its own channel.
TEST_F(SoundRules, StopSoundEndsEveryBufferAtOnce) {
    const int sound = backend.loadSound("long.wav", 3);
    const int other = backend.loadSound("long.wav", 1);
    backend.playSound(sound, PlayBackground, 1);
    backend.playSound(sound, PlayBackground, 1);
    backend.playSound(other, PlayBackground, 1);
    EXPECT_EQ(backend.stopSound(sound), 0);
    EXPECT_EQ(backend.isSoundPlaying(sound), 0);
    EXPECT_EQ(backend.isSoundPlaying(other), 1) << "other sounds play on";
}

TEST_F(SoundRules, OneMusicPieceAtATimeOnceOrLooped) {
    const int tune = backend.loadMusic("tune.wav");
    const int jingle = backend.loadMusic("jingle.wav");
    ASSERT_GT(jingle, tune);
    // Starting the jingle once stops the looped tune: soon nothing plays.
    backend.playMusic(tune, PlayLoop);
    // A play of the jingle replaces the looped tune; once the jingle ends nothing plays, which
    // shows the tune does not resume.
    EXPECT_EQ(backend.playMusic(jingle, PlayBackground), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_TRUE(within(2.0, [] { return !Mix_PlayingMusic(); }));
    // Looped, the jingle plays on well past its length.
    backend.playMusic(jingle, PlayLoop);
    // 300 ms is well past the jingle's length, so music still playing here shows that it loops.
    SDL_Delay(300);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(backend.stopMusic(), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundRules, InvalidMusicHandlesDoNothingAtAll) {
    const int tune = backend.loadMusic("tune.wav");
    const int sound = backend.loadSound("short.wav", 3);
    backend.playMusic(tune, PlayLoop);
    // Each rejected call returns -1 and leaves the looped tune playing; a sound handle counts as
    // invalid music.
    for (int invalid : {-1, 0, sound, 999}) {
        SCOPED_TRACE(invalid);
        EXPECT_EQ(backend.playMusic(invalid, PlayBackground), -1);
        EXPECT_EQ(backend.stopMusicPiece(invalid), -1);
        EXPECT_TRUE(Mix_PlayingMusic());
    }
}

TEST_F(SoundRules, StopMusicPieceStopsWhicheverPiecePlays) {
    const int tune = backend.loadMusic("tune.wav");
    const int jingle = backend.loadMusic("jingle.wav");
    backend.playMusic(tune, PlayLoop);
    // The handle only needs to be valid music: stopping the jingle while the tune plays still
    // stops the tune.
    EXPECT_EQ(backend.stopMusicPiece(jingle), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SoundRules, EachSoundFileEndsThePreviousOne) {
    writeWav("sound/select.wav", 2000);
    writeWav("sound/confirm.wav", 2000);
    // The file is written under sound/ and played with a backslash path, which resolves to the
    // same file.
    EXPECT_EQ(backend.playSoundFile("sound\\select.wav", PlayBackground), 0);
    EXPECT_EQ(playingChannels(), 1);
    Mix_ChannelFinished(recordFinished);
    EXPECT_EQ(backend.playSoundFile("sound\\confirm.wav", PlayBackground), 0);
    EXPECT_EQ(playingChannels(), 1);
    EXPECT_EQ(finishedChannels.size(), 1u);
    // A file that cannot be played still ends the one before.
    EXPECT_EQ(backend.playSoundFile("sound\\missing.wav", PlayBackground), -1);
    EXPECT_EQ(playingChannels(), 0);
}

TEST_F(SoundRules, PlayWaitBlocksUntilTheEndAndReturnsAtOnceForAMissingFile) {
    writeWav("sound/confirm.wav", 300);
    auto start = Clock::now();
    EXPECT_EQ(backend.playSoundFile("sound\\missing.wav", PlayWait), -1);
    // A missing file fails at once instead of waiting.
    EXPECT_LT(secondsSince(start), 0.1);
    start = Clock::now();
    EXPECT_EQ(backend.playSoundFile("sound\\confirm.wav", PlayWait), 0);
    EXPECT_GE(secondsSince(start), 0.25);
    EXPECT_EQ(playingChannels(), 0);
    // 0 here means a completed PlayWait leaves no quit waiting to be reported.
    EXPECT_EQ(backend.processMessages(), 0);
}

TEST_F(SoundRules, PlayWaitReturnsEarlyOnAQuitWhichTheNextProcessMessagesReports) {
    writeWav("sound/confirm.wav", 3000);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const auto start = Clock::now();
    // The 3000 file would block far longer; the queued quit ends the wait early, yet the call
    // still returns 0.
    EXPECT_EQ(backend.playSoundFile("sound\\confirm.wav", PlayWait), 0);
    EXPECT_LT(secondsSince(start), 1.0);
    // The quit that ended the wait is kept and reported here.
    EXPECT_EQ(backend.processMessages(), -1);
}

TEST_F(SoundRules, FilesThatCannotBeDecodedGetMinusOneAndOneLogLineEach) {
    writeBytes("broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    writeBytes("empty.mp3", {});
    kitlog::clearMemory();
    EXPECT_EQ(backend.loadSound("broken.wav", 3), -1);
    EXPECT_EQ(backend.loadSound("missing.wav", 3), -1);
    EXPECT_EQ(backend.loadMusic("empty.mp3"), -1);
    // Two failed plays of the same broken file log only one line: five failures, four lines.
    EXPECT_EQ(backend.playSoundFile("broken.wav", PlayBackground), -1);
    EXPECT_EQ(backend.playSoundFile("broken.wav", PlayBackground), -1);
    const std::vector<std::string>& lines = kitlog::lines();
    ASSERT_EQ(lines.size(), 4u);
    const char* paths[] = {"broken.wav", "missing.wav", "empty.mp3", "broken.wav"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string quoted = std::string("\"") + paths[i] + "\": ";
        EXPECT_NE(lines[i].find(quoted), std::string::npos) << lines[i];
        // find("\": ") + 3 is the index just past the separator, so a greater size means at least
        // one character of reason follows.
        EXPECT_GT(lines[i].size(), lines[i].find("\": ") + 3) << "a reason follows: " << lines[i];
    }
}

// Sounds and music share one counter, and a failed load uses no number: 1, then -1, then 2 and 3.
TEST_F(SoundRules, HandlesAreNumberedInLoadOrderAcrossSoundsAndMusic) {
    EXPECT_EQ(backend.loadSound("short.wav", 3), 1);
    EXPECT_EQ(backend.loadSound("missing.wav", 3), -1);
    EXPECT_EQ(backend.loadMusic("tune.wav"), 2);
    EXPECT_EQ(backend.loadSound("long.wav", 3), 3);
}

}  // namespace
