/*
 * Drives a lone Player through update() with keys, pad buttons and stick values planted in the
 * fake platform. It then checks the resulting charge, dash velocity, facing, acceleration, health,
 * death countdown and sound calls. The fake's key, button and stick tables persist and are read
 * during update(), so tests clear or zero them between cases. chargeAndRelease holds the charge
 * input for a number of updates, then releases it for one; that release is the frame of the dash.
 * A last test checks that Player construction loads each picture file once and that later players
 * reuse the handles.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/actor.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

namespace {

// The update of a lone player: nothing but its own step (no match, no field).
class PlayerStep : public GameTest {
protected:
    // Holds the charge (by key or pad button) for `frames` updates, then lets go for one.
    void chargeAndRelease(Player& player, int frames, bool byPad) {
        const int n = player.playerNumber;
        // Player 1 charges with C and player 2 with the period key, and the pad button is read
        // from the slot of the player's number.
        const int chargeKey = n == 1 ? KeyC : KeyPeriod;
        for (int i = 0; i < frames; ++i) {
            if (byPad)
                fake.padButtons[n] = PadButton1;
            else
                fake.keysDown[chargeKey] = 1;
            player.update();
        }
        // Both inputs are cleared before the release update, because either one left set would
        // keep the charge held.
        fake.padButtons[n] = 0;
        fake.keysDown.erase(chargeKey);
        player.update();
    }
};

struct DashCase {
    int player;
    int heldFrames;
    bool byPad;
    float expectedVx;
};

TEST_F(PlayerStep, DashOfAPlayerWhoNeverSteeredGoesRightByChargeOverThirty) {
    // The dash speed is the charge over 30, times 10, to the right. One held frame gives 10/30,
    // and 30 or more frames give 10.
    const DashCase cases[] = {
        {1, 30, false, 10.0f},
        {1, 45, false, 10.0f},  // the charge stops growing at 30
        {1, 1, false, 10.0f / 30.0f},
        {2, 30, true, 10.0f},
        {2, 1, false, 10.0f / 30.0f},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + ", held " +
                     std::to_string(c.heldFrames));
        Player player(c.player);
        chargeAndRelease(player, c.heldFrames, c.byPad);
        EXPECT_EQ(player.vx, c.expectedVx);
        EXPECT_EQ(player.vy, 0.0f);
        // Releasing empties the charge and restores the normal friction that charging replaced.
        EXPECT_EQ(player.charge, 0);
        EXPECT_EQ(player.friction, player.normalFriction);
    }
}

TEST_F(PlayerStep, ChargeSlowsThePlayerAndStopsAtThirty) {
    Player player(1);
    fake.keysDown[KeyC] = 1;
    // Across 45 held updates, the charge and the 1.15 friction do not move past their values at
    // 30.
    for (int i = 0; i < 45; ++i) player.update();
    EXPECT_EQ(player.charge, 30);
    EXPECT_EQ(player.friction, 1.15f);
    // The charge sound starts in the first held frame only.
    EXPECT_EQ(fake.callsStartingWith("playSound").size(), 1u);
    EXPECT_EQ(fake.callsStartingWith("playSound(4, 1, 1)").size(), 1u);
}

TEST_F(PlayerStep, DashStopsTheChargeSoundUnlessItHasEndedThenWhooshes) {
    // Whatever isSoundPlaying answers but 0 (still playing, invalid) leads to a stop.
    const struct {
        int playing;
        bool stops;
    } cases[] = {{1, true}, {0, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playing);
        // The value set here is what isSoundPlaying(4) returns on release. Only 0 skips the stop
        // call, and the whoosh, sound 5, is played in every row.
        fake.soundPlaying[4] = c.playing;
        Player player(1);
        fake.keysDown[KeyC] = 1;
        player.update();
        fake.keysDown.clear();
        // Calls from the charging frame are dropped, so only the release frame's sound calls are
        // compared.
        fake.clearCalls();
        player.update();
        std::vector<std::string> expected = {"isSoundPlaying(4)"};
        if (c.stops) expected.push_back("stopSound(4)");
        expected.push_back("playSound(5, 1, 1)");
        std::vector<std::string> sound;
        for (const std::string& call : fake.calls)
            if (call.find("Sound") != std::string::npos) sound.push_back(call);
        EXPECT_EQ(sound, expected);
    }
}

TEST_F(PlayerStep, NewPressStartsTheChargeSoundAgain) {
    Player player(2);
    // Each press is two held updates and one release. The second held update starts no sound, so
    // the list alternates charge sound 4 and dash sound 5, once per press.
    for (int press = 0; press < 2; ++press) {
        fake.keysDown[KeyPeriod] = 1;
        player.update();
        player.update();
        fake.keysDown.clear();
        player.update();
    }
    const std::vector<std::string> plays = fake.callsStartingWith("playSound");
    const std::vector<std::string> expected = {"playSound(4, 1, 1)", "playSound(5, 1, 1)",
                                               "playSound(4, 1, 1)", "playSound(5, 1, 1)"};
    EXPECT_EQ(plays, expected);
}

TEST_F(PlayerStep, FacingFollowsTheStickOnlyPastTheDeadZone) {
    // The dead zone is checked per component. (30, -40) and (50, 50) keep the preset angle 1.0
    // even though their length reaches 50 or more, while 51 on either axis turns the player. Up is
    // -pi/2 because y grows downward.
    const float up = static_cast<float>(-std::numbers::pi / 2);
    const struct {
        const char* name;
        int player;
        int stickX, stickY;
        int key;
        float expected;
    } cases[] = {
        {"(30, -40) stays", 1, 30, -40, 0, 1.0f},
        {"(50, 50) stays", 1, 50, 50, 0, 1.0f},
        {"(51, 0) turns right", 1, 51, 0, 0, 0.0f},
        {"(0, -51) turns up", 2, 0, -51, 0, up},
        {"at-sign key turns player 2 up", 2, 0, 0, KeyAt, up},
        {"W turns player 1 up", 1, 0, 0, KeyW, up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.keysDown.clear();
        if (c.key != 0) fake.keysDown[c.key] = 1;
        fake.padStickX[c.player] = c.stickX;
        fake.padStickY[c.player] = c.stickY;
        Player player(c.player);
        player.angle = 1.0f;
        player.update();
        EXPECT_EQ(player.angle, c.expected);
        // The stick slots are zeroed after each row because the fake keeps them between Player
        // constructions.
        fake.padStickX[c.player] = fake.padStickY[c.player] = 0;
    }
}

TEST_F(PlayerStep, KeysAddAFullDeflectionOnTopOfTheStick) {
    const struct {
        const char* name;
        int player;
        int stickX, stickY;
        std::vector<int> keys;
        float ax, ay;
    } cases[] = {
        {"stick right and D", 1, 1000, 0, {KeyD}, 0.4f, 0.0f},
        {"A and D cancel", 1, 0, 0, {KeyA, KeyD}, 0.0f, 0.0f},
        {"A and D cancel over the stick", 1, 500, 0, {KeyA, KeyD}, 0.1f, 0.0f},
        {"W and D: diagonal unnormalised", 1, 0, 0, {KeyW, KeyD}, 0.2f, -0.2f},
        {"player 2 right bracket and colon", 2, 0, 0, {KeyRightBracket, KeyColon}, 0.2f, 0.2f},
        {"player 2 semicolon against the stick", 2, 1000, -1000, {KeySemicolon}, 0.0f, -0.2f},
        {"player 1 keys do not steer player 2", 2, 0, 0, {KeyW, KeyD}, 0.0f, 0.0f},
    };
    // The stick adds its value times 0.0002 per axis (1000 gives 0.2, 500 gives 0.1), and each
    // held direction key adds 0.2 more, with no normalising. In the semicolon row the stick's
    // (0.2, -0.2) loses 0.2 in x and ends at (0, -0.2).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.keysDown.clear();
        for (int key : c.keys) fake.keysDown[key] = 1;
        fake.padStickX[c.player] = c.stickX;
        fake.padStickY[c.player] = c.stickY;
        Player player(c.player);
        player.update();
        EXPECT_EQ(player.ax, c.ax);
        EXPECT_EQ(player.ay, c.ay);
        fake.padStickX[c.player] = fake.padStickY[c.player] = 0;
    }
}

TEST_F(PlayerStep, ChargingCostsHealthDownToAFloorOfOne) {
    const struct {
        float before, after;
    } cases[] = {{50.0f, 49.8f}, {1.1f, 1.0f}, {0.6f, 1.0f}, {1.0f, 1.0f}};
    // Each charged update costs 0.2 health, but the result never ends under 1: 1.1 becomes 1, and
    // 0.6, already below 1, also comes out as 1.
    fake.keysDown[KeyC] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Player player(1);
        player.health = c.before;
        player.update();
        EXPECT_EQ(player.health, c.after);
    }
}

TEST_F(PlayerStep, DyingActorCountsDownSixtyUpdatesAndNothingElse) {
    Player player(1);
    player.charge = 12;
    player.tile = 5;
    player.launchTimer = 7;
    player.ax = 0.5f;
    // die() sets dying and starts the counter at 0, while alive stays true until the countdown
    // ends.
    player.die();
    EXPECT_TRUE(player.dying);
    EXPECT_EQ(player.deathCounter, 0);
    // D is held to show that a dying player reads no input: no call reaches the fake, and ax keeps
    // its preset 0.5.
    fake.keysDown[KeyD] = 1;
    fake.clearCalls();
    // Updates 1 to 59 leave the player alive, the 60th clears alive, and any later update keeps
    // the counter at 60.
    for (int i = 1; i < 60; ++i) player.update();
    EXPECT_TRUE(player.alive);
    EXPECT_EQ(player.deathCounter, 59);
    player.update();
    EXPECT_FALSE(player.alive);
    EXPECT_EQ(player.deathCounter, 60);
    player.update();
    EXPECT_EQ(player.deathCounter, 60);
    // No input is read and charge, tile, launch mark and acceleration stand still.
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(player.charge, 12);
    EXPECT_EQ(player.tile, 5);
    EXPECT_EQ(player.launchTimer, 7);
    EXPECT_EQ(player.ax, 0.5f);
}

TEST_F(PlayerStep, LaunchMarkCountsDownToMinusOne) {
    Player player(2);
    player.launchTimer = 2;
    // Each update lowers the mark by one until it reaches -1, where it stays.
    const int expected[] = {1, 0, -1, -1};
    for (int value : expected) {
        player.update();
        EXPECT_EQ(player.launchTimer, value);
    }
}

// Three players, two of them player 1, load each file once. Every player shares the arrow, delete
// and fire pictures, and the body tiles come from player.png or player2.png by number. So handles
// match across players, except the body tiles of different numbers.
TEST_F(GameTest, PlayersShareThePicturesLoadedOnce) {
    Player first(1);
    Player second(2);
    Player again(1);
    EXPECT_EQ(fake.callsStartingWith("loadPicture(Resources\\anim\\arrow.png)").size(), 1u);
    EXPECT_EQ(
        fake.callsStartingWith("loadPictureTiles(Resources\\anim\\delete.png, 5, 5, 1, 96, 96")
            .size(),
        1u);
    EXPECT_EQ(fake.callsStartingWith("loadPictureTiles(Resources\\anim\\fire.png, 5, 5, 1, 64, 64")
                  .size(),
              1u);
    EXPECT_EQ(
        fake.callsStartingWith("loadPictureTiles(Resources\\anim\\player.png, 8, 8, 1, 64, 64")
            .size(),
        1u);
    EXPECT_EQ(
        fake.callsStartingWith("loadPictureTiles(Resources\\anim\\player2.png, 8, 8, 1, 64, 64")
            .size(),
        1u);
    EXPECT_EQ(first.arrowPicture, second.arrowPicture);
    EXPECT_EQ(first.fireTiles[4], second.fireTiles[4]);
    EXPECT_EQ(first.tiles[7], again.tiles[7]);
    EXPECT_NE(first.tiles[0], second.tiles[0]);
    EXPECT_EQ(first.labelPicture, second.labelPicture);
    EXPECT_EQ(first.markerPicture, second.markerPicture);
    EXPECT_EQ(second.playerNumber, 2);
    EXPECT_EQ(second.tileCount, 8);
    EXPECT_EQ(second.kind, ActorKind::Player);
    EXPECT_EQ(Actor().kind, ActorKind::Actor);
}

}  // namespace
