/*
 * Tests the tutorial scene against the fixture's recording backend `fake` and the game's counted
 * random source. `reset` builds a match with two players and a slime. `drawExplanation` draws one
 * rotated picture, and `update` advances the match, returning 1 once the tutorial is over.
 * `TutorialTest` resets a scene and clears the recorded calls, so each test starts from a fresh
 * match and an empty call list. The tests trace the order of passes: the slime dies on one update
 * and the heater is added on the next. The heater's death leads to a clear and a 180-pass freeze.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/enemies.h"
#include "game/main_loop.h"
#include "game/random.h"
#include "game/tutorial_scene.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

namespace {
const char* const explanation1Path = "Resources\\image\\説明文_1.png";
const char* const explanation2Path = "Resources\\image\\説明文_2.png";

class TutorialTest : public GameTest {
protected:
    // Clearing after `reset` drops the loads that reset made, so each test sees only the calls its
    // own steps cause.
    TutorialTest() {
        tutorial.reset();
        fake.clearCalls();
    }

    // The explanation call as drawn over the match right now.
    std::string explanationDrawn() {
        // Returns an empty string when the draw made no call or more than one, so a stray extra
        // call fails the comparison instead of passing on its first entry.
        fake.clearCalls();
        tutorial.drawExplanation();
        return fake.calls.size() == 1 ? fake.calls[0] : "";
    }
    // Must match the recorder's text exactly, including the double printed to 17 significant
    // digits; `pictureOf` gives the handle the fake returned for that path, which is -1 for a
    // failed load.
    std::string explanation(const char* path) const {
        return "drawPictureRotated(640, 480, 1134, 680, 0.29999999999999999, 0, " +
               std::to_string(fake.pictureOf(path)) + ", 1, 0)";
    }

    // Updates until one returns 1; the number of updates it took (0 if it never did).
    int updatesUntilOver(int limit = 400) {
        // Counts from 1, so 0 can only mean no update within `limit` returned 1; a result of 179
        // means the 179th call after the ones already made is the first to return 1.
        for (int n = 1; n <= limit; ++n)
            if (tutorial.update() == 1) return n;
        return 0;
    }

    // Searches only the first `actorCount` entries, since entries past that count are not part of
    // the match.
    bool listed(const Actor* actor) const {
        const Match& m = *tutorial.match;
        return std::find(m.actors.begin(), m.actors.begin() + m.actorCount, actor) !=
               m.actors.begin() + m.actorCount;
    }

    TutorialScene tutorial;
};

TEST_F(GameTest, TutorialResetBuildsPlayersAndSlimeWithTwoDraws) {
    TutorialScene tutorial;
    tutorial.reset();
    // Only the slime's spawn costs random numbers; both players are placed at fixed points, as the
    // positions below show.
    EXPECT_EQ(gameRandom().drawCount(), 2u) << "only the slime's spawn point is drawn";

    const Match& match = *tutorial.match;
    EXPECT_TRUE(match.tutorialMode);
    EXPECT_EQ(match.camera, tutorial.camera.get());
    EXPECT_EQ(match.fieldCount, 1);
    EXPECT_EQ(match.fields[0], tutorial.field.get());
    EXPECT_EQ(tutorial.field->music, sounds().bgmTutorial);
    EXPECT_EQ(tutorial.field->enemyCount, 1) << "the field is added before the slime";
    ASSERT_EQ(match.actorCount, 3);
    EXPECT_EQ(match.actors[0], tutorial.player1);
    EXPECT_EQ(match.actors[1], tutorial.player2);
    EXPECT_EQ(match.actors[2], tutorial.slime);
    EXPECT_EQ(match.players[0], tutorial.player1);
    EXPECT_EQ(match.players[1], tutorial.player2);
    EXPECT_EQ(tutorial.heater, nullptr);

    struct At {
        const Actor* actor;
        float x, y;
    } expected[] = {{tutorial.player1, 320, 150}, {tutorial.player2, 320, 330},
                    {tutorial.slime, 320, 240}};
    for (const At& at : expected) {
        EXPECT_EQ(at.actor->x, at.x);
        EXPECT_EQ(at.actor->y, at.y);
    }
    EXPECT_EQ(tutorial.player1->playerNumber, 1);
    EXPECT_EQ(tutorial.player2->playerNumber, 2);

    // A later reset builds a fresh set, draws two more numbers and loads nothing again.
    tutorial.slime->die();
    tutorial.update();
    ASSERT_NE(tutorial.heater, nullptr);
    const auto drawsBefore = gameRandom().drawCount();
    fake.clearCalls();
    tutorial.reset();
    EXPECT_EQ(gameRandom().drawCount() - drawsBefore, 2u);
    EXPECT_EQ(tutorial.heater, nullptr);
    EXPECT_EQ(tutorial.match->actorCount, 3);
    EXPECT_EQ(tutorial.match->frame, 0);
    // `fake.clearCalls` just before the reset means any explanation load seen here would be a
    // second load; the picture handle kept from the first reset must still be the same one.
    for (const std::string& call : fake.callsStartingWith("loadPicture"))
        EXPECT_EQ(call.find("説明文"), std::string::npos) << call;
    EXPECT_EQ(tutorial.explanationPicture1, fake.pictureOf(explanation1Path));
}

TEST_F(TutorialTest, ExplanationSwitchesToTheSecondPictureWithTheHeater) {
    ASSERT_NE(fake.pictureOf(explanation1Path), -1);
    ASSERT_NE(fake.pictureOf(explanation2Path), -1);
    EXPECT_EQ(explanationDrawn(), explanation(explanation1Path));
    tutorial.slime->die();
    tutorial.update();
    EXPECT_EQ(explanationDrawn(), explanation(explanation2Path));
}

// Even with both explanation pictures failing to load, `drawExplanation` still makes exactly one
// draw call, passing the failed handle -1.
TEST_F(GameTest, MissingExplanationPicturesDrawNothing) {
    fake.failingPaths = {explanation1Path, explanation2Path};
    TutorialScene tutorial;
    tutorial.reset();
    fake.clearCalls();
    tutorial.drawExplanation();
    EXPECT_THAT(fake.calls, ::testing::ElementsAre(
                                "drawPictureRotated(640, 480, 1134, 680, 0.29999999999999999, "
                                "0, -1, 1, 0)"));
}

// Through the main loop: the pass that chooses play draws the fresh tutorial
// before its first update, and each choice of play draws two more numbers.
TEST_F(GameTest, PlayEntryDrawsTheFreshTutorialInTheSamePass) {
    fake.quitAfterScript = false;
    // `keysDown` is emptied on every pass, so Return is held on pass 0 only.
    fake.messageAnswers = {0, 0, 0, -1};
    fake.onPass = [](int pass, RecordingBackend& backend) {
        backend.keysDown.clear();
        if (pass == 0) backend.keysDown[KeyReturn] = 1;
    };
    struct Seen {
        int state, frame;
        float slimeX, slimeY;
        std::uint64_t draws;
        std::string lastCall;
    };
    std::vector<Seen> seen;
    LoopHooks hooks;
    // Records, after each drawn pass, the state, the match frame, the slime's position, the random
    // draws so far and the last backend call, which is the explanation drawn over the tutorial.
    hooks.onDrawn = [&](int state, const Scenes& scenes) {
        const TutorialScene& tutorial = scenes.tutorial;
        seen.push_back({state, tutorial.match->frame, tutorial.slime->x, tutorial.slime->y,
                        gameRandom().drawCount(), fake.calls.back()});
    };
    EXPECT_EQ(runGame(hooks), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].state, StateTutorial);
    // Frame 0 on the first drawn pass shows the fresh tutorial was drawn before its first update;
    // frames 1 and 2 follow one update per pass.
    EXPECT_EQ(seen[0].frame, 0);
    EXPECT_EQ(seen[0].slimeX, 320.0f);
    EXPECT_EQ(seen[0].slimeY, 240.0f);
    EXPECT_EQ(seen[0].draws, 4u) << "two at start-up, two for the play entry";
    const std::string explanation1 =
        "drawPictureRotated(640, 480, 1134, 680, 0.29999999999999999, 0, " +
        std::to_string(fake.pictureOf(explanation1Path)) + ", 1, 0)";
    EXPECT_EQ(seen[0].lastCall, explanation1);
    EXPECT_EQ(seen[1].lastCall, explanation1);
    EXPECT_EQ(seen[1].frame, 1);
    EXPECT_EQ(seen[2].frame, 2);
}

// The tests below run the real match: the slime and the heater die through
// its deaths stage, and its freeze ends the tutorial.

TEST_F(TutorialTest, SlimeThenHeaterDestroyedClearsAndEndsAfterTheFreeze) {
    Slime* slime = tutorial.slime;
    // Zero health is enough for the slime to die inside the next update; the heater comes only on
    // the update after that.
    slime->health = 0.0f;
    EXPECT_EQ(tutorial.update(), 0);  // pass N: the slime dies in the match's update
    EXPECT_TRUE(slime->dying);
    EXPECT_EQ(tutorial.heater, nullptr);
    EXPECT_EQ(explanationDrawn(), explanation(explanation1Path));

    EXPECT_EQ(tutorial.update(), 0);  // pass N + 1: the heater comes
    Heater* heater = tutorial.heater;
    ASSERT_NE(heater, nullptr);
    EXPECT_EQ(tutorial.match->actors[3], heater);
    EXPECT_EQ(explanationDrawn(), explanation(explanation2Path));

    // The slime's death animation ends and the match drops it; its flag is
    // still read on every update, and no second heater comes.
    for (int i = 0; i < 70; ++i) ASSERT_EQ(tutorial.update(), 0);
    EXPECT_FALSE(listed(slime));
    EXPECT_EQ(tutorial.heater, heater);
    EXPECT_EQ(tutorial.match->actorCount, 3);
    ASSERT_FALSE(heater->dying);

    heater->health = 0.0f;
    EXPECT_EQ(tutorial.update(), 0);  // pass M: the heater dies
    EXPECT_TRUE(heater->dying);
    EXPECT_FALSE(tutorial.match->cleared);
    // Frame and player position are kept to show that nothing moves during the freeze that follows
    // the clear.
    const int frame = tutorial.match->frame;
    const float player1X = tutorial.player1->x;

    EXPECT_EQ(tutorial.update(), 0);  // pass M + 1: cleared and frozen
    EXPECT_TRUE(tutorial.match->cleared);
    EXPECT_EQ(tutorial.match->endDelay, 180);
    // The clear sets `endDelay` to 180 on pass M + 1, and 179 more updates bring the first return
    // of 1.
    EXPECT_EQ(updatesUntilOver(), 179) << "the update of pass M + 180 returns 1";
    EXPECT_EQ(tutorial.match->frame, frame);
    EXPECT_EQ(tutorial.player1->x, player1X);
}

TEST_F(TutorialTest, PlayerDeathBeforeTheHeaterEndsWithoutClear) {
    tutorial.player1->health = -1.0f;  // still below 0 after the update's regain
    // A player's death stops the main music and ends the tutorial after exactly 180 more updates,
    // with no clear and no heater.
    EXPECT_EQ(tutorial.update(), 0);
    EXPECT_TRUE(tutorial.player1->dying);
    EXPECT_THAT(fake.calls, ::testing::Contains("stopMusicPiece(" +
                                                std::to_string(sounds().bgmMain) + ")"));
    EXPECT_EQ(updatesUntilOver(), 180);
    EXPECT_FALSE(tutorial.match->cleared);
    EXPECT_EQ(tutorial.heater, nullptr);
    EXPECT_FALSE(tutorial.slime->dying);
}

// The player's death on the same pass as the heater's does not block the clear, which still comes
// one update later with the same 179-update wait.
TEST_F(TutorialTest, HeaterAndPlayerDyingTogetherStillClear) {
    tutorial.slime->health = 0.0f;
    tutorial.update();
    tutorial.update();
    ASSERT_NE(tutorial.heater, nullptr);
    tutorial.heater->health = 0.0f;
    tutorial.player2->health = -1.0f;
    EXPECT_EQ(tutorial.update(), 0);  // pass M: both die
    EXPECT_TRUE(tutorial.player2->dying);
    EXPECT_FALSE(tutorial.match->cleared);
    EXPECT_EQ(tutorial.update(), 0);  // pass M + 1
    EXPECT_TRUE(tutorial.match->cleared);
    EXPECT_EQ(updatesUntilOver(), 179);
}

// The slime and player 1 die together: the player's death freezes the match, yet the next update
// still adds the heater, using exactly its two random draws. The heater never moves from 320, 240,
// and the tutorial ends 179 updates later without a clear.
TEST_F(TutorialTest, SlimeAndPlayerDyingTogetherStillBringAMotionlessHeater) {
    tutorial.slime->health = 0.0f;
    tutorial.player1->health = -1.0f;
    EXPECT_EQ(tutorial.update(), 0);  // pass N: the match freezes
    ASSERT_TRUE(tutorial.slime->dying);
    ASSERT_TRUE(tutorial.match->playerDied);

    const auto drawsBefore = gameRandom().drawCount();
    EXPECT_EQ(tutorial.update(), 0);  // pass N + 1: frozen, yet the heater comes
    EXPECT_EQ(gameRandom().drawCount() - drawsBefore, 2u) << "the heater's two draws only";
    Heater* heater = tutorial.heater;
    ASSERT_NE(heater, nullptr);
    EXPECT_EQ(tutorial.match->actorCount, 4);
    EXPECT_EQ(tutorial.match->actors[3], heater);
    EXPECT_EQ(explanationDrawn(), explanation(explanation2Path));

    EXPECT_EQ(updatesUntilOver(), 179) << "the update of pass N + 180 returns 1";
    EXPECT_EQ(heater->x, 320.0f);
    EXPECT_EQ(heater->y, 240.0f);
    EXPECT_FALSE(tutorial.match->cleared);
}
}  // namespace
