/*
 * Tests runGame, the loop that sets up the platform kit, loads sounds and music, and then runs
 * passes until a quit request. Each pass processes messages, clears the screen, updates and draws
 * the current state, and flips the screen. The fake's messageAnswers script the message results,
 * and a -1 ends the loop. LoopHooks choose the start state and add an onDrawn callback that sees
 * each drawn state. The callback can edit the scenes to force a match or tutorial to end, which
 * shows that a state change resets the next scene and draws it in the same pass.
 */
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/game_scene.h"
#include "game/main_loop.h"
#include "game/match.h"
#include "game/random.h"
#include "game/tutorial_scene.h"
#include "tests/support/game_fixture.h"

namespace {

// The calls of the loop itself, with a marker where the state has been drawn.
std::vector<std::string> loopCalls(const RecordingBackend& fake) {
    // A call is kept when it starts with one of the names (rfind at position 0), so the full
    // argument text survives.
    std::vector<std::string> found;
    for (const std::string& call : fake.calls)
        for (const char* name :
             {"processMessages", "clearScreen", "<drawn", "flipScreen", "endKit"})
            if (call.rfind(name, 0) == 0) found.push_back(call);
    return found;
}

TEST_F(GameTest, FailingKitStartEndsAtOnceWithMinusOne) {
    fake.startResult = -1;
    EXPECT_EQ(runGame(), -1);
    // When startKit fails, runGame returns -1 without loading anything or entering the loop.
    const std::vector<std::string> expected = {"setScreenMode(640, 480, 16, 60)", "startKit()"};
    EXPECT_EQ(fake.calls, expected);
}

TEST_F(GameTest, StartUpSetsUpTheKitAndLoadsTheSoundsBeforeAnyScene) {
    fake.messageAnswers = {-1};
    EXPECT_EQ(runGame(), 0);
    ASSERT_GE(fake.calls.size(), 31u);
    EXPECT_EQ(fake.calls[0], "setScreenMode(640, 480, 16, 60)");
    EXPECT_EQ(fake.calls[1], "startKit()");
    EXPECT_EQ(fake.calls[2], "setDrawTarget(-2)");
    // Calls 3 to 26 are 24 sound loads, all made before any music and before the first scene pass.
    for (int i = 3; i < 27; ++i)
        EXPECT_EQ(fake.calls[i].rfind("loadSound(", 0), 0u) << fake.calls[i];
    EXPECT_EQ(fake.calls[3], "loadSound(Resources\\sound\\衝突１.mp3, 3)");
    EXPECT_EQ(fake.calls[27], "loadMusic(Resources\\music\\main.mp3)");
    EXPECT_EQ(fake.calls[29], "loadMusic(Resources\\music\\vumbrel_kaze_kouya01.mp3)");
    // Of the start-up resets only the tutorial's draws: the two numbers of its slime.
    EXPECT_EQ(gameRandom().drawCount(), 2u);
    // A quit request before the first pass: no update, no draw.
    const std::vector<std::string> expected = {"processMessages()", "endKit()"};
    // A -1 from the first processMessages ends the loop before any clear, update or draw, and
    // endKit follows.
    EXPECT_EQ(loopCalls(fake), expected);
}

TEST_F(GameTest, QuitRequestEndsTheLoopBetweenPasses) {
    fake.messageAnswers = {0, 0, -1};
    LoopHooks hooks;
    hooks.startState = StateMatch;
    hooks.onDrawn = [&](int, const Scenes&) { fake.calls.push_back("<drawn>"); };
    EXPECT_EQ(runGame(hooks), 0);
    const std::vector<std::string> pass = {"processMessages()", "clearScreen()", "<drawn>",
                                           "flipScreen()"};
    std::vector<std::string> expected = pass;
    expected.insert(expected.end(), pass.begin(), pass.end());
    // Each 0 answer gives one full pass, and the third answer, -1, stops the loop before a third
    // pass.
    expected.insert(expected.end(), {"processMessages()", "endKit()"});
    EXPECT_EQ(loopCalls(fake), expected);
}

TEST_F(GameTest, MatchOverResetsTheTitleAndDrawsItInTheSamePass) {
    fake.messageAnswers = {0, 0, 0, 0, 0};
    LoopHooks hooks;
    hooks.startState = StateMatch;
    std::vector<int> drawnStates;
    const Match* played = nullptr;
    hooks.onDrawn = [&](int state, const Scenes& scenes) {
        drawnStates.push_back(state);
        Match& match = *scenes.game.match;
        if (drawnStates.size() == 1) {
            played = &match;
            EXPECT_EQ(match.frame, 1);
            // Setting cleared with endDelay 2 after the first draw makes the match end within the
            // next update.
            match.cleared = true;
            match.endDelay = 2;
        }
    };
    EXPECT_EQ(runGame(hooks), 0);
    // Pass 1 freezes, pass 2 ends the match and already draws the title.
    const std::vector<int> expected = {StateMatch, StateMatch, StateTitle, StateTitle, StateTitle};
    EXPECT_EQ(drawnStates, expected);
    EXPECT_NE(played, nullptr);
}

TEST_F(GameTest, MatchStateUpdatesTheGameScenesMatchOncePerPass) {
    fake.messageAnswers = {0, 0, 0};
    LoopHooks hooks;
    hooks.startState = StateMatch;
    std::vector<int> frames;
    hooks.onDrawn = [&](int, const Scenes& scenes) { frames.push_back(scenes.game.match->frame); };
    EXPECT_EQ(runGame(hooks), 0);
    // Frames 1, 2, 3 at draw time show that each pass updates the match once, before drawing it.
    const std::vector<int> expected = {1, 2, 3};
    EXPECT_EQ(frames, expected);
}

TEST_F(GameTest, TutorialOverResetsTheGameSceneAndDrawsItsFreshMatchInTheSamePass) {
    fake.messageAnswers = {0, 0, 0};
    LoopHooks hooks;
    hooks.startState = StateTutorial;
    std::vector<int> drawnStates;
    hooks.onDrawn = [&](int state, const Scenes& scenes) {
        drawnStates.push_back(state);
        if (drawnStates.size() == 1) {
            // Marks the start-up match, which a fresh one must not carry (a
            // new match may well take the freed one's address).
            scenes.game.match->frame = 77;
            scenes.tutorial.match->cleared = true;
            scenes.tutorial.match->endDelay = 1;
        } else if (drawnStates.size() == 2) {
            // Drawn right after the reset, before its first update.
            const Match& match = *scenes.game.match;
            EXPECT_EQ(match.frame, 0);
            // The fresh match's players stand at y 150 and 330, which shows the reset rebuilt the
            // scene rather than reusing it.
            EXPECT_EQ(match.actors[0]->y, 150.0f);
            EXPECT_EQ(match.actors[1]->y, 330.0f);
        }
    };
    EXPECT_EQ(runGame(hooks), 0);
    // Ending the tutorial switches to the match state, and that same pass already draws the match.
    const std::vector<int> expected = {StateTutorial, StateMatch, StateMatch};
    EXPECT_EQ(drawnStates, expected);
}

}  // namespace
