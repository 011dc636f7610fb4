#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/camera.h"
#include "game/enemies.h"
#include "game/field.h"
#include "game/match.h"
#include "game/random.h"
#include "game/scene_setup.h"
#include "tests/support/game_fixture.h"

namespace {

std::string kindOf(const Actor* actor) {
    if (dynamic_cast<const Heater*>(actor)) return "Heater";
    if (dynamic_cast<const Nabe*>(actor)) return "Nabe";
    if (dynamic_cast<const Slime*>(actor)) return "Slime";
    if (dynamic_cast<const Cow*>(actor)) return "Cow";
    return "?";
}

// Frame -> (enemies added, draws made); an interval spawn draws its kind,
// then its angle and distance; a fixed one only its angle and distance.
const std::map<int, std::pair<size_t, std::uint64_t>> timetable = {
    {0, {1, 3}},    {720, {1, 3}},  {1440, {1, 3}}, {2160, {1, 3}}, {2202, {1, 2}},
    {2400, {1, 3}}, {3000, {1, 3}}, {3600, {3, 7}}, {3780, {1, 3}}, {4200, {1, 3}},
    {4620, {1, 3}}, {4998, {1, 2}}, {5100, {1, 3}}, {5400, {1, 3}}, {5700, {1, 3}},
    {6000, {1, 3}}, {6300, {1, 3}}, {6600, {1, 3}},
};

// What one call of the stage added.
struct Spawned {
    std::vector<const Actor*> enemies;
    std::uint64_t draws = 0;
};

}  // namespace

class SpawnScheduleTest : public GameTest {
protected:
    SpawnScheduleTest() { match.addField(&field); }

    Spawned spawnAt(int frame, float spawnRadius = 200.0f) {
        const int before = match.actorCount;
        const std::uint64_t drawsBefore = gameRandom().drawCount();
        match.frame = frame;
        match.spawnEnemies(spawnRadius);
        Spawned spawned;
        for (int i = before; i < match.actorCount; ++i)
            spawned.enemies.push_back(match.actors[static_cast<size_t>(i)]);
        spawned.draws = gameRandom().drawCount() - drawsBefore;
        return spawned;
    }

    Field field;
    Match match;
};

TEST_F(SpawnScheduleTest, FollowsTheTimetableOfAWholeMatch) {
    std::map<int, Spawned> seen;
    for (int t = 0; t <= 7200; ++t) {
        Spawned spawned = spawnAt(t);
        if (!spawned.enemies.empty() || spawned.draws != 0) seen[t] = spawned;
    }
    ASSERT_EQ(seen.size(), timetable.size());
    for (const auto& [t, expected] : timetable) {
        SCOPED_TRACE("frame " + std::to_string(t));
        ASSERT_EQ(seen.count(t), 1u);
        EXPECT_EQ(seen[t].enemies.size(), expected.first);
        EXPECT_EQ(seen[t].draws, expected.second);
    }
    EXPECT_EQ(match.actorCount, 20);
    EXPECT_EQ(gameRandom().drawCount(), 56u);

    // The fixed spawns, at their points, after the interval enemy of 3600.
    struct Fixed {
        int frame;
        size_t index;
        std::string kind;
        float x;
    };
    for (const Fixed& f : {Fixed{2202, 0, "Heater", 320}, Fixed{3600, 1, "Heater", 250},
                           Fixed{3600, 2, "Heater", 390}, Fixed{4998, 0, "Cow", 320}}) {
        SCOPED_TRACE("fixed spawn at " + std::to_string(f.frame));
        const Actor* enemy = seen[f.frame].enemies[f.index];
        EXPECT_EQ(kindOf(enemy), f.kind);
        EXPECT_EQ(enemy->x, f.x);
        EXPECT_EQ(enemy->y, 240.0f);
    }
    const std::string firstAt3600 = kindOf(seen[3600].enemies[0]);
    EXPECT_TRUE(firstAt3600 == "Slime" || firstAt3600 == "Nabe") << firstAt3600;

    // Interval enemies land in the disc of the spawn radius.
    for (int t : {0, 720, 2400, 5100, 6600}) {
        const Actor* enemy = seen[t].enemies[0];
        EXPECT_LE(std::hypot(enemy->x - 320.0, enemy->y - 240.0), 200.0 + 1e-3) << t;
    }
}

TEST_F(SpawnScheduleTest, EachPhaseDrawsItsMixOfKinds) {
    // One interval frame per phase; the kind for each value of the draw's
    // remainder (mod 10 in phases 1, 3 and 4, mod 2 in phase 2).
    struct Phase {
        int frame;
        int modulus;
        std::vector<std::string> kinds;
    };
    const Phase phases[] = {
        {0,
         10,
         {"Slime", "Slime", "Slime", "Slime", "Slime", "Slime", "Slime", "Nabe", "Nabe", "Nabe"}},
        {2400, 2, {"Slime", "Nabe"}},
        {3780,
         10,
         {"Heater", "Slime", "Slime", "Nabe", "Nabe", "Nabe", "Nabe", "Nabe", "Nabe", "Nabe"}},
        {6600,
         10,
         {"Nabe", "Nabe", "Nabe", "Nabe", "Nabe", "Nabe", "Nabe", "Heater", "Heater", "Heater"}},
    };
    for (const Phase& phase : phases) {
        for (int k = 0; k < phase.modulus; ++k) {
            SCOPED_TRACE("frame " + std::to_string(phase.frame) + ", remainder " +
                         std::to_string(k));
            // Step the generator until its next draw has the wanted remainder.
            while (Random(gameRandom()).draw() % phase.modulus != k) gameRandom().draw();
            Match fresh;
            fresh.addField(&field);
            fresh.frame = phase.frame;
            fresh.spawnEnemies(200.0f);
            ASSERT_EQ(fresh.actorCount, 1);
            EXPECT_EQ(kindOf(fresh.actors[0]), phase.kinds[static_cast<size_t>(k)]);
        }
    }
}

TEST_F(SpawnScheduleTest, PhaseBoundariesAndMeltedIce) {
    // The frames around the fixed spawns and the end of the schedule add
    // nothing; 2160 is the last interval frame of phase 1.
    for (int t : {2161, 2201, 2203, 2880, 3599, 3601, 4997, 4999, 6601, 7200})
        EXPECT_EQ(spawnAt(t).draws, 0u) << t;
    EXPECT_EQ(spawnAt(2160).enemies.size(), 1u);

    // With the ice gone every interval enemy stands on the centre.
    const Actor* onCentre = spawnAt(5400, 0.0f).enemies.at(0);
    EXPECT_EQ(onCentre->x, 320.0f);
    EXPECT_EQ(onCentre->y, 240.0f);
}

// What a whole match played with no input comes to.
struct MatchOutcome {
    int updates = 0;  // until the update that reports the end, included
    int lastFrame = 0;
    bool cleared = false;
    bool playerDied = false;
    size_t enemiesListed = 0;
    std::uint64_t draws = 0;
    std::vector<float> trace;  // every listed body's position after every update
    std::vector<std::string> textDrawnAtTheEnd;
};

class WholeMatchTest : public GameTest {
protected:
    MatchOutcome play(bool tutorialMode, int updateLimit) {
        gameRandom().reset();
        Field field;
        Camera camera;
        Match match;
        match.tutorialMode = tutorialMode;
        match.addField(&field);
        addPlayers(match, createPlayers());
        match.camera = &camera;

        MatchOutcome outcome;
        std::set<const Actor*> enemies;
        while (outcome.updates < updateLimit) {
            ++outcome.updates;
            const int over = match.update();
            for (int i = 0; i < match.actorCount; ++i) {
                const Actor* actor = match.actors[static_cast<size_t>(i)];
                if (actor->isEnemy) enemies.insert(actor);
                outcome.trace.push_back(actor->x);
                outcome.trace.push_back(actor->y);
            }
            if (over == 1) break;
        }
        outcome.lastFrame = match.frame;
        outcome.cleared = match.cleared;
        outcome.playerDied = match.playerDied;
        outcome.enemiesListed = enemies.size();
        outcome.draws = gameRandom().drawCount();
        fake.clearCalls();
        match.draw();
        outcome.textDrawnAtTheEnd = fake.callsStartingWith("drawTextScaled");
        return outcome;
    }
};

TEST_F(WholeMatchTest, WithoutInputTheFloeMeltsUnderThePlayersTheSameWayEveryTime) {
    const MatchOutcome first = play(false, 8000);
    const MatchOutcome second = play(false, 8000);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_EQ(first.updates, second.updates);

    // Every enemy doubles the melt: long before the time limit the floe is gone
    // from under the idle players and one of them burns to death.
    EXPECT_TRUE(first.playerDied);
    EXPECT_FALSE(first.cleared);
    EXPECT_LT(first.lastFrame, 7200);
    // The update of the death was played in full; 180 frozen updates follow,
    // the last of them reporting the end.
    EXPECT_EQ(first.updates, first.lastFrame + 180);
    size_t scheduled = 0;
    for (const auto& [frame, added] : timetable)
        if (frame < first.lastFrame) scheduled += added.first;
    EXPECT_EQ(first.enemiesListed, scheduled);
    for (const std::string& text : first.textDrawnAtTheEnd)
        EXPECT_EQ(text.find("CLEAR!!"), std::string::npos) << text;
}

TEST_F(WholeMatchTest, TheTutorialMatchSpawnsNothing) {
    const MatchOutcome tutorial = play(true, 7300);
    EXPECT_EQ(tutorial.enemiesListed, 0u);
    EXPECT_FALSE(tutorial.cleared);
    EXPECT_FALSE(tutorial.playerDied);
    EXPECT_EQ(tutorial.lastFrame, 7300);
}
