/*
 * Tests the ice floe that a match stands on. The checks cover its shared resource loads, its music
 * start, how its radius grows or melts with the enemy count, and how applyTo sorts bodies into on
 * and off the ice. For bodies off the ice they check the heat damage, the pull toward the centre
 * and the player voices. They also check the pictures draw and drawFog issue for magma, ice and
 * fog. A second fixture runs a whole game-scene match to follow the heat through full frames,
 * checking death timing, charging and the order of voices.
 */
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/camera.h"
#include "game/enemies.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/random.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

namespace {
using Calls = std::vector<std::string>;

class FieldTest : public GameTest {};

// A body at (x, y) whose own step left no acceleration.
void place(Actor& actor, float x, float y) {
    // Zeroing ax and ay lets each test read applyTo's pull directly as the new acceleration.
    actor.x = x;
    actor.y = y;
    actor.ax = 0.0f;
    actor.ay = 0.0f;
}
}  // namespace

TEST_F(FieldTest, LoadsIceMagmaAndFogOnceAndTakesTheMainMusic) {
    Field first;
    Field second;
    // Two fields load the three files once between them, and the second shares the first's
    // handles.
    EXPECT_EQ(fake.calls,
              (Calls{"loadPicture(Resources\\image\\ice.png)",
                     "loadPictureTiles(Resources\\anim\\maguma.png, 6, 6, 1, 640, 480, 0)",
                     "loadPicture(Resources\\fog\\fog_4.png)"}));
    EXPECT_EQ(first.music, 25);
    EXPECT_EQ(second.icePicture, first.icePicture);
    EXPECT_EQ(second.magmaTiles[5], first.magmaTiles[5]);
    EXPECT_EQ(second.fogPicture, first.fogPicture);
}

TEST_F(FieldTest, FirstStepStopsTheMusicAndStartsItsOwnPieceOnce) {
    Field field;
    fake.clearCalls();
    field.update();
    field.update();
    field.update();
    // The stop and play pair comes on the first update only, while frame still counts every
    // update.
    EXPECT_EQ(fake.calls, (Calls{"stopMusic()", "playMusic(25, 1)"}));
    EXPECT_EQ(field.frame, 3);
}

TEST_F(FieldTest, RadiusChangesPerFrameByTheNumberOfLivingEnemies) {
    const struct {
        int enemies;
        double change;
    } cases[] = {{0, 0.018}, {1, 0.006}, {2, -0.018}, {3, -0.066},
                 {4, -0.162}, {5, -0.354}, {6, -0.738}};
    for (const auto& c : cases) {
        Field field;
        field.enemyCount = c.enemies;
        field.update();
        EXPECT_NEAR(field.radius - 200.0f, c.change, 0.0005) << c.enemies << " enemies";
    }
}

TEST_F(FieldTest, FloeMeltsToZeroInTheExactUpdateAndStaysThere) {
    const struct {
        int enemies;
        int updatesToZero;
    } cases[] = {{2, 11111}, {5, 565}};
    for (const auto& c : cases) {
        Field field;
        field.enemyCount = c.enemies;
        for (int i = 1; i < c.updatesToZero; ++i) field.update();
        EXPECT_GT(field.radius, 0.0f) << c.enemies;
        field.update();
        // The radius is clamped at exactly zero, not left negative, and further updates keep it
        // there.
        EXPECT_EQ(field.radius, 0.0f) << c.enemies;
        field.update();
        EXPECT_EQ(field.radius, 0.0f) << c.enemies;
    }
}

TEST_F(FieldTest, FloeGrowsAgainFromZeroWithOneOrNoEnemy) {
    const struct {
        int enemies;
        float afterOne;
    } cases[] = {
        // (0 + 0.03f) - 0.012f x 2 (or x 1) in double, narrowed.
        {1, static_cast<float>(static_cast<double>(0.03f) - static_cast<double>(0.012f) * 2.0)},
        {0, static_cast<float>(static_cast<double>(0.03f) - static_cast<double>(0.012f))},
    };
    for (const auto& c : cases) {
        Field field;
        field.radius = 0.0f;
        field.enemyCount = c.enemies;
        field.update();
        EXPECT_EQ(field.radius, c.afterOne) << c.enemies;
        EXPECT_NEAR(c.afterOne, c.enemies == 1 ? 0.006 : 0.018, 1e-6);
    }
}

TEST_F(FieldTest, OnIceTestTruncatesThePositionAndIsStrict) {
    const struct {
        float x, y, radius;
        bool onIce;
    } cases[] = {
        {120.9f, 240.0f, 200.0f, false},  // truncated to 120: on the rim
        {519.9f, 240.0f, 200.0f, true},   // truncated to 519
        {320.0f, 440.0f, 200.0f, false},  // exactly on the rim
        {320.0f, 439.9f, 200.0f, true},
        {320.0f, 240.0f, 0.0f, false},    // no floe left: nobody stands on it
    };
    for (const auto& c : cases) {
        Field field;
        field.radius = c.radius;
        Actor enemy;
        enemy.isEnemy = true;
        enemy.health = 1.0f;
        // Starting onIce at the opposite value proves applyTo writes the flag in every case rather
        // than leaving it alone.
        enemy.onIce = !c.onIce;
        place(enemy, c.x, c.y);
        field.applyTo(enemy);
        EXPECT_EQ(enemy.onIce, c.onIce) << c.x << ", " << c.y;
        // Off the ice the enemy's health drops from 1 to 0.5; on the ice it is untouched.
        EXPECT_EQ(enemy.health, c.onIce ? 1.0f : 0.5f) << c.x << ", " << c.y;
    }
}

TEST_F(FieldTest, PullsTowardTheCentreExceptExactlyOnIt) {
    Field field;
    Actor enemy;
    enemy.isEnemy = true;
    place(enemy, 420.0f, 240.0f);
    field.applyTo(enemy);
    // The pull is the offset from the centre (320, 240) times 0.00005: at x = 420 that is -100 ×
    // 0.00005 = -0.005, pointing back toward the centre.
    EXPECT_EQ(enemy.ax, static_cast<float>(-100.0 * 0.00005));
    EXPECT_EQ(enemy.ax, -0.005f);
    EXPECT_EQ(enemy.ay, 0.0f);

    // The pull adds to the acceleration the actor's own step set.
    place(enemy, 320.0f, 40.5f);
    enemy.ax = 0.25f;
    enemy.ay = 0.2f;
    field.applyTo(enemy);
    EXPECT_EQ(enemy.ax, 0.25f);
    // At y = 40.5 the offset is 199.5 below the centre, so ay gains 199.5 × 0.00005 on top of the
    // 0.2 already there, and ax keeps its 0.25.
    EXPECT_EQ(enemy.ay, static_cast<float>(0.2f + 199.5 * 0.00005));

    place(enemy, 320.0f, 240.0f);
    field.applyTo(enemy);
    EXPECT_EQ(enemy.ax, 0.0f);
    EXPECT_EQ(enemy.ay, 0.0f);
    // Exactly at the centre no pull is added, and the body counts as on the ice.
    EXPECT_TRUE(enemy.onIce);
}

TEST_F(FieldTest, DyingBodyIsLeftAlone) {
    Field field;
    Player player(1);
    place(player, 0.0f, 0.0f);
    player.dying = true;
    player.onIce = true;
    const float health = player.health;
    fake.clearCalls();
    field.applyTo(player);
    EXPECT_TRUE(player.onIce);
    EXPECT_EQ(player.health, health);
    EXPECT_EQ(player.ax, 0.0f);
    EXPECT_EQ(player.ay, 0.0f);
    EXPECT_TRUE(fake.calls.empty());
    // A dying body at (0, 0) would otherwise be off the ice; it gets no damage, no pull, no sound
    // query and no random draw.
    EXPECT_EQ(gameRandom().drawCount(), 0u);
}

TEST_F(FieldTest, OffIcePlayerSaysOneClipOnlyWhileTheWholeSetIsSilent) {
    // Player 1's set is sounds 9, 10, 13; player 2's 17, 19, 23. The first
    // draw of the run is 41, so 41 mod 3 picks the third clip.
    const struct {
        int player;
        int clips[3];
    } sets[] = {{1, {9, 10, 13}}, {2, {17, 19, 23}}};
    for (const auto& set : sets) {
        // silenced is the index of the one clip the fake reports as playing, and -1 means none is
        // playing. The clips are queried in set order, and the scan stops at the first clip that
        // answers, whether the answer is 1 or -1.
        for (int silenced = -1; silenced < 3; ++silenced) {
            for (int answer : {1, -1}) {
                gameRandom().reset();
                fake.soundPlaying.clear();
                if (silenced >= 0) fake.soundPlaying[set.clips[silenced]] = answer;
                Field field;
                Player player(set.player);
                place(player, 0.0f, 0.0f);
                fake.clearCalls();
                field.applyTo(player);

                Calls expected;
                // A clip found playing at index i means i + 1 queries and no new sound; with all
                // three quiet the player asks three times, draws one number and plays clip draw
                // mod 3.
                const int asked = silenced >= 0 ? silenced + 1 : 3;
                for (int i = 0; i < asked; ++i)
                    expected.push_back("isSoundPlaying(" + std::to_string(set.clips[i]) + ")");
                if (silenced < 0)
                    expected.push_back("playSound(" + std::to_string(set.clips[2]) + ", 1, 1)");
                EXPECT_EQ(fake.calls, expected) << "player " << set.player << " clip " << silenced;
                EXPECT_EQ(gameRandom().drawCount(), silenced < 0 ? 1u : 0u);
                EXPECT_FALSE(player.onIce);
                // With no clip playing the answer value has no effect, so one pass is enough.
                if (silenced < 0) break;
            }
        }
    }
}

TEST_F(FieldTest, OffIceEnemyBurnsSilently) {
    Field field;
    Actor enemy;
    enemy.isEnemy = true;
    enemy.health = 1.0f;
    place(enemy, 700.0f, 240.0f);
    fake.clearCalls();
    field.applyTo(enemy);
    EXPECT_EQ(enemy.health, 0.5f);
    EXPECT_TRUE(fake.calls.empty());
    // Enemies take the heat damage without any sound query or random draw.
    EXPECT_EQ(gameRandom().drawCount(), 0u);
}

TEST_F(FieldTest, MagmaShowsATileEveryThirtyFramesAndDriftsWithTheShake) {
    Field field;
    const int firstTile = field.magmaTiles[0];
    const struct {
        int frame;
        float shakeX;
        int tile, x, y;
    } cases[] = {
        {0, 0.0f, 0, 0, 0},       {29, 0.0f, 0, 29, 29},    {30, 0.0f, 1, 30, 30},
        {59, 0.0f, 1, 59, 59},    {150, 0.0f, 5, 150, 150}, {179, 0.0f, 5, 179, 179},
        {180, 0.0f, 0, 180, 180}, {100, -3.46f, 3, 96, 100}, {100, 3.46f, 3, 103, 100},
        {640, 0.0f, 3, 0, 160},   {2, -3.46f, 0, -1, 2},    // truncated toward zero
    };
    for (const auto& c : cases) {
        field.frame = c.frame;
        field.shakeX = c.shakeX;
        fake.clearCalls();
        field.draw(Camera{});
        const std::string tile = std::to_string(firstTile + c.tile);
        auto at = [&](int x, int y) {
            return "drawPicture(" + std::to_string(x) + ", " + std::to_string(y) + ", " + tile +
                   ", 0)";
        };
        // Only the first four calls are the magma: one tile at the offset and three copies shifted
        // by the screen size, so the screen stays covered as the offset wraps.
        const Calls magma(fake.calls.begin(), fake.calls.begin() + 4);
        EXPECT_EQ(magma, (Calls{at(c.x - 640, c.y - 480), at(c.x - 640, c.y), at(c.x, c.y - 480),
                                at(c.x, c.y)}))
            << "frame " << c.frame << " shake " << c.shakeX;
    }
}

TEST_F(FieldTest, IceIsScaledToTheRadiusAndFollowsTheCamera) {
    Field field;
    field.radius = 120.0f;
    fake.clearCalls();
    field.draw(Camera{10.5f, -3.7f});
    // The ice is the fifth draw, after the four magma tiles.
    ASSERT_EQ(fake.calls.size(), 5u);
    // Centre minus camera, truncated: 320 - 10.5 = 309.5 gives 309 and 240 + 3.7 = 243.7 gives
    // 243. The scale is radius / 240, so 120 gives 0.5.
    EXPECT_EQ(fake.calls[4], "drawPictureRotated(309, 243, 240, 240, 0.5, 0, " +
                                 std::to_string(field.icePicture) + ", 1, 0)");

    field.radius = 100.0f;
    fake.clearCalls();
    field.draw(Camera{});
    // The scale is computed in float, so 100 / 240 is compared through the float quotient widened
    // to double.
    EXPECT_EQ(fake.calls[4], "drawPictureRotated(320, 240, 240, 240, " +
                                 formatDouble(static_cast<double>(100.0f / 240.0f)) + ", 0, " +
                                 std::to_string(field.icePicture) + ", 1, 0)");
}

TEST_F(FieldTest, FogDriftsSevenTenthsOfAPixelPerFrame) {
    Field field;
    const std::string fog = std::to_string(field.fogPicture);
    const struct {
        int frame, offset;
    } cases[] = {{0, 0}, {10, 7}, {90, 62}, {1142, 799}, {1143, 0}};
    for (const auto& c : cases) {
        field.frame = c.frame;
        fake.clearCalls();
        field.drawFog();
        auto at = [&](int x, int y) {
            return "drawPicture(" + std::to_string(x) + ", " + std::to_string(y) + ", " + fog +
                   ", 0)";
        };
        const int v = c.offset;
        // The four fog tiles are bracketed by two blend mode settings, and the second setting
        // closes the pass.
        EXPECT_EQ(fake.calls, (Calls{"setBlendMode(1, 80)", at(v - 800, v - 800), at(v - 800, v),
                                     at(v, v - 800), at(v, v), "setBlendMode(0, 64)"}))
            << "frame " << c.frame;
    }
}

TEST_F(FieldTest, MissingFilesStillLetTheFloeGrowMeltBurnAndPull) {
    fake.failingPaths = {"Resources\\image\\ice.png", "Resources\\anim\\maguma.png",
                         "Resources\\fog\\fog_4.png"};
    Field field;
    field.music = -1;  // as a failed load leaves it
    field.enemyCount = 2;
    fake.clearCalls();
    field.update();
    // The music handle is passed on as it is, even -1.
    EXPECT_EQ(fake.calls, (Calls{"stopMusic()", "playMusic(-1, 1)"}));
    EXPECT_LT(field.radius, 200.0f);

    Actor enemy;
    enemy.isEnemy = true;
    enemy.health = 1.0f;
    place(enemy, 0.0f, 240.0f);
    field.applyTo(enemy);
    EXPECT_FALSE(enemy.onIce);
    EXPECT_EQ(enemy.health, 0.5f);
    EXPECT_GT(enemy.ax, 0.0f);

    fake.clearCalls();
    field.draw(Camera{});
    field.drawFog();
    // Every draw call still goes out, carrying the -1 handle from the failed loads.
    for (const std::string& call : fake.callsStartingWith("draw"))
        EXPECT_NE(call.find(", -1, "), std::string::npos) << call;
}

namespace {
// A real match of the game scene, without the spawn schedule, to follow the
// heat through whole frames.
class FieldInMatchTest : public GameTest {
protected:
    // Tutorial mode keeps the spawn schedule from adding enemies, so each test controls every body
    // on the field.
    FieldInMatchTest() {
        scene.reset();
        scene.match->tutorialMode = true;
    }
    Match& match() { return *scene.match; }

    GameScene scene;
};
}  // namespace

TEST_F(FieldInMatchTest, EnemyOffTheIceDiesOnItsSecondFrame) {
    auto added = std::make_unique<Slime>(0.0f);
    Slime& slime = *added;
    match().addActor(std::move(added));
    slime.x = -200.0f;
    slime.y = 240.0f;
    // Adding an enemy actor raises the field's enemy count.
    EXPECT_EQ(scene.field->enemyCount, 1);

    match().update();
    EXPECT_FALSE(slime.onIce);
    EXPECT_FALSE(slime.dying);
    // The first update only halves the slime's health, to 0.5; the second update's heat takes it
    // down to dying.
    EXPECT_EQ(slime.health, 0.5f);
    match().update();
    EXPECT_TRUE(slime.dying);
    // The dying enemy is no longer counted, so the floe's melt rate drops with it.
    EXPECT_EQ(scene.field->enemyCount, 0);
}

TEST_F(FieldInMatchTest, PlayerOffTheIceDiesOnItsHundredAndTwentyFifthFrame) {
    scene.player1->x = -200.0f;
    scene.player1->y = 240.0f;
    // At x = -200 the player is off the ice from the first update and survives 124 updates of heat
    // before the 125th kills it.
    for (int frame = 1; frame < 125; ++frame) {
        match().update();
        ASSERT_FALSE(match().playerDied) << "frame " << frame;
    }
    EXPECT_FALSE(scene.player1->onIce);
    match().update();
    EXPECT_TRUE(match().playerDied);
    EXPECT_TRUE(scene.player1->dying);
}

TEST_F(FieldInMatchTest, ChargingPlayerIsNotKilledByTheHeat) {
    // Holding the C key keeps health at or above 0.6 for 300 updates off the ice, so the player
    // never dies of the heat.
    fake.keysDown[KeyC] = 1;
    scene.player1->x = -200.0f;
    scene.player1->y = 240.0f;
    for (int frame = 1; frame <= 300; ++frame) {
        match().update();
        ASSERT_FALSE(match().playerDied) << "frame " << frame;
        ASSERT_GE(scene.player1->health, 0.6f - 1e-5f) << "frame " << frame;
    }
    EXPECT_FALSE(scene.player1->onIce);
}

TEST_F(FieldInMatchTest, BothPlayersOffTheIceSpeakInListOrder) {
    scene.player1->x = -200.0f;
    scene.player2->x = 840.0f;
    fake.clearCalls();
    match().update();
    // The run's first two draws, 41 and 18467, both pick the third clip.
    Calls voices = fake.callsStartingWith("isSoundPlaying");
    for (const std::string& call : fake.callsStartingWith("playSound")) voices.push_back(call);
    EXPECT_EQ(voices, (Calls{"isSoundPlaying(9)", "isSoundPlaying(10)", "isSoundPlaying(13)",
                             "isSoundPlaying(17)", "isSoundPlaying(19)", "isSoundPlaying(23)",
                             "playSound(13, 1, 1)", "playSound(23, 1, 1)"}));
    // Each off-ice player with all clips quiet takes one draw, so two players take two, in list
    // order.
    EXPECT_EQ(gameRandom().drawCount(), 2u);
}
