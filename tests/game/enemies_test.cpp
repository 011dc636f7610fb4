/*
 * Checks the enemy kinds' constructors: their fixed radius, mass, health and tile values, tiles
 * loaded once per kind, the destruction sound from die(), and the spawn point taken from two draws
 * of the shared game generator. maker turns a kind into a constructor call for a table row.
 * seekDraws advances the shared generator until its next pair of draws meets a condition, so the
 * construction right after it sees a chosen angle or distance draw. The point comparisons rely on
 * each construction taking exactly two draws, angle first.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/enemies.h"
#include "game/random.h"
#include "game/sounds.h"
#include "tests/support/game_fixture.h"

namespace {

using MakeEnemy = std::function<std::unique_ptr<Actor>(float spawnRadius)>;

template <class Kind>
MakeEnemy maker() {
    return [](float spawnRadius) { return std::make_unique<Kind>(spawnRadius); };
}

// Advances the shared generator until its next two draws (the angle and the
// distance of a construction) satisfy `wanted`.
void seekDraws(const std::function<bool(int angleDraw, int distanceDraw)>& wanted) {
    for (;;) {
        // Drawing from a copy leaves the shared generator where it was, and only a failed check
        // advances it.
        Random next = gameRandom();
        const int angleDraw = next.draw();
        const int distanceDraw = next.draw();
        if (wanted(angleDraw, distanceDraw)) return;
        // Stepping by one draw, not two, lets the search find a matching pair that starts at any
        // position.
        gameRandom().draw();
    }
}

}  // namespace

class EnemiesTest : public GameTest {};

TEST_F(EnemiesTest, EachKindHasItsValuesTilesAndDestructionSound) {
    const Sounds& s = sounds();
    struct Case {
        const char* name;
        MakeEnemy make;
        ActorKind kind;
        float radius;
        float mass;
        std::string tileLoad;
        int tileCount;
        int destructionSound;
    };
    const Case cases[] = {
        {"heater", maker<Heater>(), ActorKind::Heater, 30, 30,
         "loadPictureTiles(Resources\\anim\\heater.png, 4, 4, 1, 80, 80, 0)", 4, s.seBreakSuccess},
        {"nabe", maker<Nabe>(), ActorKind::Nabe, 30, 12,
         "loadPictureTiles(Resources\\anim\\nabe.png, 4, 4, 1, 80, 80, 0)", 4, s.seBreakNabe},
        {"slime", maker<Slime>(), ActorKind::Slime, 20, 5,
         "loadPictureTiles(Resources\\anim\\slime.png, 6, 6, 1, 64, 64, 0)", 6, s.seBreakSlime},
        {"cow", maker<Cow>(), ActorKind::Cow, 48, 80,
         "loadPictureTiles(Resources\\anim\\ushi.png, 4, 4, 1, 96, 96, 0)", 4, s.seBreakSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearCalls();
        // The values do not depend on the spawn radius; the tiles load once.
        auto first = c.make(0.0f);
        auto second = c.make(500.0f);
        EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), c.tileLoad), 1);
        // Each tile handle must be loaded, meaning not -1, and equal to the first enemy's, so the
        // second enemy reuses the first one's tiles.
        for (const Actor* enemy : {first.get(), second.get()}) {
            EXPECT_EQ(enemy->kind, c.kind);
            EXPECT_EQ(enemy->radius, c.radius);
            EXPECT_EQ(enemy->mass, c.mass);
            EXPECT_EQ(enemy->health, 1.0f);
            EXPECT_EQ(enemy->maxHealth, 1.0f);
            EXPECT_TRUE(enemy->isEnemy);
            EXPECT_EQ(enemy->playerNumber, 0);
            EXPECT_EQ(enemy->restitution, 0.9f);
            EXPECT_EQ(enemy->tileCount, c.tileCount);
            for (int i = 0; i < c.tileCount; ++i) {
                EXPECT_NE(enemy->tiles[i], -1);
                EXPECT_EQ(enemy->tiles[i], first->tiles[i]);
            }
        }

        fake.clearCalls();
        // die() makes exactly one call, the kind's destruction sound, and leaves alive true while
        // dying starts with a counter of 0.
        first->die();
        EXPECT_EQ(fake.calls, std::vector<std::string>{
                                  "playSound(" + std::to_string(c.destructionSound) + ", 1, 1)"});
        EXPECT_TRUE(first->dying);
        EXPECT_EQ(first->deathCounter, 0);
        EXPECT_TRUE(first->alive);
    }
}

// Radius 0 lands on the centre (320, 240), yet both draws are still consumed, which keeps later
// constructions on the same draw sequence.
TEST_F(EnemiesTest, SpawnRadiusZeroPutsTheEnemyOnTheCentreAndStillDrawsTwice) {
    Cow cow(0.0f);
    EXPECT_EQ(cow.x, 320.0f);
    EXPECT_EQ(cow.y, 240.0f);
    EXPECT_EQ(gameRandom().drawCount(), 2u);
}

TEST_F(EnemiesTest, AngleDrawZeroPointsStraightRight) {
    // A distance draw above 0 is required so that the point leaves the centre and its x shows the
    // direction.
    seekDraws([](int angleDraw, int distanceDraw) { return angleDraw == 0 && distanceDraw > 0; });
    Random replay = gameRandom();
    replay.draw();
    const int distanceDraw = replay.draw();
    Slime slime(200.0f);
    EXPECT_EQ(slime.y, 240.0f);
    // For an angle draw of 0, y stays at 240 and x is the centre plus distanceDraw / 32767 of the
    // radius.
    EXPECT_EQ(slime.x, static_cast<float>(distanceDraw) * 200.0f / 32767.0f + 320.0f);
}

TEST_F(EnemiesTest, AngleDrawMaxStopsJustShortOfAFullTurn) {
    // A distance draw over 16384 puts the nabe beyond half of the 200 radius, which the checks on
    // x and on the sign of y below rely on.
    seekDraws(
        [](int angleDraw, int distanceDraw) { return angleDraw == 32767 && distanceDraw > 16384; });
    Nabe nabe(200.0f);
    // 6.28 rad: a hair above the rightward direction (y grows downward).
    const double turned = std::atan2(nabe.y - 240.0, nabe.x - 320.0);
    EXPECT_NEAR(turned, static_cast<double>(6.28f) - 2.0 * 3.141592653589793, 1e-4);
    EXPECT_LT(nabe.y, 240.0f);
    EXPECT_GT(nabe.x, 320.0f + 100.0f);
}

TEST_F(EnemiesTest, DistanceDrawMaxPutsThePointOnTheRim) {
    // Only the distance draw is chosen here: a full draw puts the point at the radius whatever the
    // angle.
    seekDraws([](int, int distanceDraw) { return distanceDraw == 32767; });
    Heater heater(200.0f);
    EXPECT_NEAR(std::hypot(heater.x - 320.0, heater.y - 240.0), 200.0, 1e-3);
}

TEST_F(EnemiesTest, TwoConstructionsTakeFourDrawsInOrder) {
    Nabe firstEnemy(150.0f);
    Slime secondEnemy(150.0f);
    // Two draws per construction, so two constructions consume four.
    EXPECT_EQ(gameRandom().drawCount(), 4u);

    // The second enemy's point comes from the third and fourth draws.
    gameRandom().reset();
    gameRandom().draw();
    gameRandom().draw();
    Heater fromDrawsThreeAndFour(150.0f);
    EXPECT_EQ(secondEnemy.x, fromDrawsThreeAndFour.x);
    EXPECT_EQ(secondEnemy.y, fromDrawsThreeAndFour.y);

    gameRandom().reset();
    Cow fromDrawsOneAndTwo(150.0f);
    EXPECT_EQ(firstEnemy.x, fromDrawsOneAndTwo.x);
    EXPECT_EQ(firstEnemy.y, fromDrawsOneAndTwo.y);
    EXPECT_NE(firstEnemy.x, secondEnemy.x);
}
