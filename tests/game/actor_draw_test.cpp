/*
 * Checks the exact calls that Actor::draw and Player::draw send to the fake platform. Each picture
 * gets a known handle, the actor sits under a fixed camera, and the recorded call strings are
 * compared. ActorDrawTest::drawn calls the base draw by its qualified name, so it sees only the
 * shared body, effects, fire, puff and arrow. PlayerDrawTest::drawnPlayer goes through
 * Player::draw, which adds the label and the off-screen marker at the end of the list. Tables
 * cover effect choice, the death fade, label placement, and marker clamping and colour.
 */
#include <functional>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/camera.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Known handles, so that every recorded draw names what it shows: body tiles
// 10.., puff 20.., fire 30.., arrow 40, label 41, marker 42.
void givePictures(Actor& actor) {
    for (int i = 0; i < 16; ++i) actor.tiles[i] = 10 + i;
    for (int i = 0; i < 5; ++i) actor.puffTiles[i] = 20 + i;
    for (int i = 0; i < 5; ++i) actor.fireTiles[i] = 30 + i;
    actor.arrowPicture = 40;
}

// An enemy at (100.25, 200.75) on tile 2, age 5, at its full health of 1.
void makeEnemy(Actor& actor) {
    actor.isEnemy = true;
    actor.playerNumber = 0;
    // Health equal to maxHealth is what keeps the fire out of the idle enemy's list.
    actor.health = actor.maxHealth = 1.0f;
    actor.x = 100.25f;
    actor.y = 200.75f;
    actor.tile = 2;
    actor.age = 5;
}

// Player 1 at (300, 200) on tile 3, age 5, facing 0.5 rad, at full health.
void makePlayer(Actor& actor) {
    actor.playerNumber = 1;
    actor.x = 300.0f;
    actor.y = 200.0f;
    actor.tile = 3;
    actor.age = 5;
    actor.angle = 0.5f;
}

// With the camera at (10.5, -20.25): the enemy's body lands at (49, 181), the
// player's body and fire at (257, 188), the player's arrow point at (324, 239).
const std::string kEnemyBody = "drawPicture(49, 181, 12, 1)";
const std::string kPlayerBody = "drawPicture(257, 188, 13, 1)";
// The player's fire is drawn at the same point as its body, while the enemy's fire in the table
// lands 8 pixels right and down from its body, at (57, 189).
const std::string kPlayerFire = "drawPicture(257, 188, 30, 1)";
const std::string kReset = "setBlendMode(0, 0)";
const std::string kWhite = "setDrawBrightness(255, 255, 255)";
std::string arrow(const char* scale) {
    // In the tables the scale is the charge over 60: charge 15 gives 0.25, 30 gives 0.5 and none
    // gives 0. The 0.5 after it is the facing set by makePlayer.
    return std::string("drawPictureRotated(324, 239, 0, 32, ") + scale + ", 0.5, 40, 1, 0)";
}

class ActorDrawTest : public GameTest {
protected:
    ActorDrawTest() {
        camera.x = 10.5f;
        camera.y = -20.25f;
    }
    Calls drawn(Actor& actor) {
        givePictures(actor);
        // Drops what construction and setup recorded, so the list holds the draw calls alone.
        fake.clearCalls();
        // The qualified call skips virtual dispatch, so a Player passed here draws no label or
        // marker; those appear only through PlayerDrawTest.
        actor.Actor::draw(camera);
        return fake.calls;
    }
    Camera camera;
};

struct EffectCase {
    const char* name;
    std::function<void(Actor&)> setup;
    Calls expected;
};

// The rows fix the order of effects. Off the ice, subtraction (blend 3) comes before the body and
// wins over both the red pulse and the charge glow. The red pulse applies at health 20, and the
// glow (blend 2) applies to a charging actor above 20. Only enemies get the launch shade, drawn as
// a second body pass with blend 4. Its alpha is 255 at timer 20 and 0 at timer 0.
TEST_F(ActorDrawTest, BodyEffectsAndOverlaysOfALivingActor) {
    // At age 5: |sin(5 * 12.56 / 60)| * 255 = 220, |sin(5 * 18.84 / 60)| * 255 = 254.
    const std::vector<EffectCase> cases = {
        {"idle enemy", makeEnemy, {kEnemyBody, kReset, kWhite, kReset}},
        {"enemy left of the screen truncates toward zero",
         [](Actor& a) { makeEnemy(a); a.x = 25.25f; },
         {"drawPicture(-25, 181, 12, 1)", kReset, kWhite, kReset}},
        {"enemy off the ice is subtracted",
         [](Actor& a) { makeEnemy(a); a.onIce = false; },
         {"setBlendMode(3, 220)", kEnemyBody, kReset, kWhite, kReset}},
        {"enemy below full health gets fire but no red pulse",
         [](Actor& a) { makeEnemy(a); a.health = 0.5f; },
         {kEnemyBody, kReset, kWhite, kReset, "drawPicture(57, 189, 30, 1)", kReset}},
        {"launched enemy at timer 20 is shaded fully",
         [](Actor& a) { makeEnemy(a); a.launchTimer = 20; },
         {kEnemyBody, "setBlendMode(4, 255)", kEnemyBody, kReset, kReset, kWhite, kReset}},
        {"launched enemy at timer 0 is drawn twice",
         [](Actor& a) { makeEnemy(a); a.launchTimer = 0; },
         {kEnemyBody, "setBlendMode(4, 0)", kEnemyBody, kReset, kReset, kWhite, kReset}},
        {"idle player with its arrow at scale 0", makePlayer,
         {kPlayerBody, kReset, kWhite, arrow("0"), kReset}},
        {"player with a launch mark gets no shade",
         [](Actor& a) { makePlayer(a); a.launchTimer = 20; },
         {kPlayerBody, kReset, kWhite, arrow("0"), kReset}},
        {"player off the ice, charging, at low health: only the subtraction",
         [](Actor& a) { makePlayer(a); a.onIce = false; a.charge = 15; a.health = 10.0f; },
         {"setBlendMode(3, 220)", kPlayerBody, kReset, kWhite, kReset, kPlayerFire,
          arrow("0.25"), kReset}},
        {"player at health 20 pulses red over its charge glow",
         [](Actor& a) { makePlayer(a); a.charge = 15; a.health = 20.0f; },
         {"setDrawBrightness(255, 220, 220)", kPlayerBody, kReset, kWhite, kReset, kPlayerFire,
          arrow("0.25"), kReset}},
        {"charging player above 20 glows",
         [](Actor& a) { makePlayer(a); a.charge = 15; a.health = 20.5f; },
         {"setBlendMode(2, 254)", kPlayerBody, kReset, kWhite, kReset, kPlayerFire,
          arrow("0.25"), kReset}},
    };
    // Each row builds a fresh Actor, so no flag from an earlier row carries over.
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Actor actor;
        c.setup(actor);
        EXPECT_EQ(drawn(actor), c.expected);
    }
}

TEST_F(ActorDrawTest, DyingEnemyFadesItsPuffOverTheDeathAnimation) {
    // (60 - k) * 255 / 60 after k updates; age 36 shows puff tile 1.
    const std::vector<std::pair<int, int>> alphaAfter = {{0, 255}, {1, 250}, {2, 246}, {59, 4}};
    // The alpha is cut toward zero: after one update, 59 * 255 / 60 = 250.75 is expected as 250,
    // and after two, 246.5 is expected as 246.
    for (const auto& [updates, alpha] : alphaAfter) {
        SCOPED_TRACE(updates);
        Actor enemy;
        makeEnemy(enemy);
        // A launch mark, lost ice and negative health would each add an effect to a living enemy.
        // The expected list shows that a dying one draws only the faded puff.
        enemy.launchTimer = 10;
        enemy.onIce = false;
        enemy.health = -0.5f;
        enemy.age = 36;
        enemy.die();
        for (int i = 0; i < updates; ++i) enemy.update();
        EXPECT_EQ(drawn(enemy), (Calls{"setBlendMode(1, " + std::to_string(alpha) + ")",
                                       "drawPicture(41, 173, 21, 1)", kReset}));
    }
}

// A dying player at charge 30 still gets its arrow at scale 0.5 after the puff, and no brightness
// call is made.
TEST_F(ActorDrawTest, DyingPlayerShowsPuffAndArrowWithoutTouchingBrightness) {
    Actor player;
    makePlayer(player);
    player.health = 0.0f;
    player.charge = 30;
    player.age = 36;
    player.die();
    EXPECT_EQ(drawn(player), (Calls{"setBlendMode(1, 255)", "drawPicture(241, 172, 21, 1)",
                                    arrow("0.5"), kReset}));
}

class PlayerDrawTest : public ActorDrawTest {
protected:
    Calls drawnPlayer(Player& player) {
        givePictures(player);
        player.labelPicture = 41;
        player.markerPicture = 42;
        fake.clearCalls();
        player.draw(camera);
        return fake.calls;
    }
};

TEST_F(PlayerDrawTest, LabelGoesUnderTheBodyNearTheTopEdge) {
    struct Case {
        int number;
        float y;
        bool dying;
        std::string label;
    };
    // At y 96 the label is drawn at y 64, and at 95.9 it moves to y 144. Player 2 reads the second
    // 24-pixel row of the label picture, also while dying.
    const std::vector<Case> cases = {
        {1, 96.0f, false, "drawPicturePart(265, 64, 0, 0, 48, 24, 41, 1, 0)"},
        {1, 95.9f, false, "drawPicturePart(265, 144, 0, 0, 48, 24, 41, 1, 0)"},
        {2, 96.0f, false, "drawPicturePart(265, 64, 0, 24, 48, 24, 41, 1, 0)"},
        {2, 96.0f, true, "drawPicturePart(265, 64, 0, 24, 48, 24, 41, 1, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.number << " y " << c.y);
        Player player(c.number);
        player.x = 300.0f;
        player.y = c.y;
        if (c.dying) player.die();
        const Calls calls = drawnPlayer(player);
        // The label is the last call whenever no marker is drawn, so only calls.back() is
        // compared.
        EXPECT_EQ(calls.back(), c.label);
    }
}

TEST_F(PlayerDrawTest, MarkerSitsOnTheNearestBorderPointWhileOffScreen) {
    struct Case {
        float x, y;
        const char* marker;  // nullptr: none
    };
    // Points outside 0..640 by 0..480 get a marker at the nearest border point, for example (700,
    // 240) to (640, 240) and (-10, -10) to (0, 0). Points on the border itself, such as (320, 480)
    // and (640, 0), count as on screen, while 480.5 does not.
    const std::vector<Case> cases = {
        {700.0f, 240.0f, "drawPictureRotated(640, 240, 48, 48, 1, 0, 42, 1, 0)"},
        {-10.0f, -10.0f, "drawPictureRotated(0, 0, 48, 48, 1, 0, 42, 1, 0)"},
        {320.0f, 480.0f, nullptr},
        {640.0f, 0.0f, nullptr},
        {320.0f, 480.5f, "drawPictureRotated(320, 480, 48, 48, 1, 0, 42, 1, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        Player player(1);
        player.x = c.x;
        player.y = c.y;
        const Calls calls = drawnPlayer(player);
        ASSERT_GE(calls.size(), 3u);
        if (c.marker == nullptr) {
            EXPECT_EQ(calls.back().rfind("drawPicturePart(", 0), 0u) << calls.back();
            continue;
        }
        // A marker is framed by its brightness before it and the white reset after it, so the last
        // three calls are checked together.
        const Calls tail(calls.end() - 3, calls.end());
        EXPECT_EQ(tail, (Calls{"setDrawBrightness(0, 0, 255)", c.marker, kWhite}));
    }
}

TEST_F(PlayerDrawTest, MarkerPulsesInThePlayersColours) {
    // g = sin(age * 31.4 / 60) * 255: 127 at age 1, 254 at age 3.
    struct Case {
        int number;
        int age;
        const char* brightness;
    };
    const std::vector<Case> cases = {
        {1, 1, "setDrawBrightness(0, 127, 255)"},
        {2, 3, "setDrawBrightness(255, 254, 0)"},
    };
    // Player 1's marker keeps red 0 and blue 255, player 2's swaps them, and green carries the
    // pulse. At x 700 both are off screen, so the brightness is third from last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brightness);
        Player player(c.number);
        player.x = 700.0f;
        player.age = c.age;
        const Calls calls = drawnPlayer(player);
        EXPECT_EQ(calls[calls.size() - 3], c.brightness);
    }
}

}  // namespace
