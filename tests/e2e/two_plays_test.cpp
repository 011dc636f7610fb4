// Two whole plays in a row on the headless backend, title to tutorial to match
// and back to the title, then the exit entry: the real main loop, the real
// canvas and every stage of the game, driven by a scripted pair of players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/enemies.h"
#include "game/fresh_run.h"
#include "game/main_loop.h"
#include "game/tutorial_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"
#include "tests/support/source_directory.h"
#include "tests/support/steering.h"

namespace fs = std::filesystem;

namespace {
constexpr int passLimit = 20000;

// What a player does in each state, and what the run showed.
class Players {
public:
    InputState next;  // held in the next pass

    std::vector<int> states;    // the state of each pass, consecutive repeats merged
    int plays = 0;              // tutorials entered
    bool firstTutorialCleared = false;
    bool firstTutorialHadHeater = false;
    bool secondTutorialPlayerDied = false;
    bool secondTutorialCleared = false;
    int passesDrawn = 0;

    void watch(int state, const Scenes& scenes) {
        ++passesDrawn;
        if (states.empty() || states.back() != state) {
            states.push_back(state);
            statePasses_ = 0;
            if (state == StateTutorial) ++plays;
        }
        ++statePasses_;
        next = InputState{};
        if (state == StateTitle) onTitle();
        if (state == StateTutorial) onTutorial(scenes.tutorial);
        // In the match player 1 walks off the ice.
        if (state == StateMatch) next.keys[keysOfPlayer(1).left] = true;
    }

private:
    void onTitle() {
        // Plays twice, then moves to the exit entry and confirms it.
        if (plays < 2) {
            next.keys[KeyReturn] = statePasses_ == 30;
        } else {
            next.keys[KeyS] = statePasses_ == 30;
            next.keys[KeyReturn] = statePasses_ == 40;
        }
    }

    void onTutorial(const TutorialScene& tutorial) {
        const Match& match = *tutorial.match;
        if (plays == 1) {
            firstTutorialCleared = firstTutorialCleared || match.cleared;
            firstTutorialHadHeater = firstTutorialHadHeater || tutorial.heater != nullptr;
            const Actor* enemy = tutorial.heater ? static_cast<const Actor*>(tutorial.heater)
                                                 : tutorial.slime;
            if (enemy->dying) return;
            // The tutorial's ice is centred on (320, 240).
            deflect(next, 1, pushOutward(*tutorial.player1, *enemy, 320.0f, 240.0f, -1.0f));
            deflect(next, 2, pushOutward(*tutorial.player2, *enemy, 320.0f, 240.0f, 1.0f));
        } else {
            secondTutorialPlayerDied = secondTutorialPlayerDied || match.playerDied;
            secondTutorialCleared = secondTutorialCleared || match.cleared;
            next.keys[keysOfPlayer(2).left] = true;  // player 2 walks off the ice
        }
    }

    int statePasses_ = 0;
};

// Runs the game from dir and checks both plays and the exit; with data files,
// every sound and music piece must have loaded from them.
void playTwiceAndExit(const fs::path& dir, bool withData) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir);

    HeadlessBackend backend;
    FreshRun fresh(backend);
    Players players;
    backend.setInputSource([&players](int) { return players.next; });
    backend.setPassLimit(passLimit);
    LoopHooks hooks;
    hooks.onDrawn = [&players](int state, const Scenes& scenes) { players.watch(state, scenes); };
    const int exitCode = runGame(hooks);
    fs::current_path(previous);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(players.states,
              (std::vector<int>{StateTitle, StateTutorial, StateMatch, StateTitle, StateTutorial,
                                StateMatch, StateTitle}));
    EXPECT_TRUE(players.firstTutorialHadHeater);
    EXPECT_TRUE(players.firstTutorialCleared) << "the first tutorial is won";
    EXPECT_TRUE(players.secondTutorialPlayerDied);
    EXPECT_FALSE(players.secondTutorialCleared);
    // The exit entry ends the loop without asking for messages again.
    EXPECT_EQ(backend.passesStarted(), players.passesDrawn);
    using enum SoundEvent::Operation;
    const auto& events = backend.soundEvents();
    const SoundEvent confirm{PlaySoundFile, -1, PlayWait, "sound/決定.mp3"};
    EXPECT_EQ(std::count(events.begin(), events.end(), confirm), 3);
    if (withData) {
        for (const SoundEvent& event : events) {
            if (event.operation == LoadSound || event.operation == LoadMusic) {
                EXPECT_NE(event.handle, -1) << event.path;
            }
        }
    }
}

TEST(TwoPlays, FromAnEmptyDirectoryWithNoDataFiles) {
    std::string pattern = (fs::temp_directory_path() / "two_plays_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    playTwiceAndExit(dir, false);
    fs::remove_all(dir);
}

TEST(TwoPlays, FromTheRepositoryWithItsDataFiles) {
    const fs::path root = sourceDirectory();
    if (!fs::exists(root / "Resources") || !fs::exists(root / "sound"))
        GTEST_SKIP() << "no data files beside the sources";
    playTwiceAndExit(root, true);
}
}  // namespace
