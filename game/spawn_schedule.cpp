// The spawn schedule: four phases, each with its own spawn period and mix of
// kinds, and three fixed spawns on the ice. It keeps no state: what it does
// follows from the frame counter and the random draws.
#include <memory>

#include "enemies.h"
#include "match.h"
#include "random.h"

namespace {

// The enemy of an interval spawn of the given phase (0 to 3), from one draw.
std::unique_ptr<Actor> intervalEnemy(int phase, int draw, float spawnRadius) {
    switch (phase) {
    case 0:
        if (draw % 10 <= 6) return std::make_unique<Slime>(spawnRadius);
        return std::make_unique<Nabe>(spawnRadius);
    case 1:
        if (draw % 2 == 0) return std::make_unique<Slime>(spawnRadius);
        return std::make_unique<Nabe>(spawnRadius);
    case 2: {
        const int k = draw % 10;
        if (k == 0) return std::make_unique<Heater>(spawnRadius);
        if (k <= 2) return std::make_unique<Slime>(spawnRadius);
        return std::make_unique<Nabe>(spawnRadius);
    }
    default:
        if (draw % 10 <= 6) return std::make_unique<Nabe>(spawnRadius);
        return std::make_unique<Heater>(spawnRadius);
    }
}

// Replaces the drawn spawn point with a fixed one.
std::unique_ptr<Actor> placed(std::unique_ptr<Actor> enemy, float x, float y) {
    enemy->x = x;
    enemy->y = y;
    return enemy;
}

}  // namespace

void Match::spawnEnemies(float spawnRadius) {
    const int t = frame;
    int phase;
    if (t <= 2202)
        phase = 0;
    else if (t <= 3600)
        phase = 1;
    else if (t <= 4998)
        phase = 2;
    else if (t <= 6600)
        phase = 3;
    else
        return;

    if (t % (spawnIntervals[phase] * 60) == 0) {
        const int draw = drawRandom();
        addActor(intervalEnemy(phase, draw, spawnRadius));
    }

    if (t == 2202) {
        addActor(placed(std::make_unique<Heater>(spawnRadius), 320.0f, 240.0f));
    } else if (t == 3600) {
        auto first = std::make_unique<Heater>(spawnRadius);
        auto second = std::make_unique<Heater>(spawnRadius);
        addActor(placed(std::move(first), 250.0f, 240.0f));
        addActor(placed(std::move(second), 390.0f, 240.0f));
    } else if (t == 4998) {
        addActor(placed(std::make_unique<Cow>(spawnRadius), 320.0f, 240.0f));
    }
}
