#include "enemies.h"

#include <cmath>

#include "picture_cache.h"
#include "random.h"
#include "sounds.h"
#include "platform/kit.h"

namespace {

struct Kind {
    const char* tilePath;
    float radius;
    float mass;
    int tileCount;  // one row of square tiles
    int tileSize;
};

constexpr Kind heaterKind{"Resources\\anim\\heater.png", 30.0f, 30.0f, 4, 80};
constexpr Kind nabeKind{"Resources\\anim\\nabe.png", 30.0f, 12.0f, 4, 80};
constexpr Kind slimeKind{"Resources\\anim\\slime.png", 20.0f, 5.0f, 6, 64};
constexpr Kind cowKind{"Resources\\anim\\ushi.png", 48.0f, 80.0f, 4, 96};

// Puts the enemy at a random point of the disc of radius spawnRadius around
// the ice centre (two draws: the angle, then the distance) and gives it the
// values of its kind.
void makeEnemy(Actor& enemy, float spawnRadius, const Kind& kind) {
    const int angleDraw = drawRandom();
    const float angle = static_cast<float>(static_cast<double>(angleDraw) * 6.28 / 32767.0);
    const int distanceDraw = drawRandom();
    const float distance = static_cast<float>(distanceDraw) * spawnRadius / 32767.0f;
    const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    enemy.x = cosine * distance + 320.0f;
    enemy.y = sine * distance + 240.0f;

    enemy.radius = kind.radius;
    enemy.isEnemy = true;
    enemy.mass = kind.mass;
    enemy.health = 1.0f;
    enemy.maxHealth = 1.0f;
    cachedPictureTiles(kind.tilePath, kind.tileCount, kind.tileCount, 1, kind.tileSize,
                       kind.tileSize, enemy.tiles, 0);
    enemy.tileCount = kind.tileCount;
}

// Plays the destruction sound, then starts dying like any actor.
void dieWithSound(Actor& enemy, int destructionSound) {
    playSound(destructionSound, PlayBackground, 1);
    enemy.Actor::die();
}

// The die of the heater and of the cow.
void breakLikeHeater(Actor& enemy) { dieWithSound(enemy, sounds().seBreakSuccess); }

}  // namespace

Heater::Heater(float spawnRadius) : Actor(ActorKind::Heater) {
    makeEnemy(*this, spawnRadius, heaterKind);
}
void Heater::die() { breakLikeHeater(*this); }

Nabe::Nabe(float spawnRadius) : Actor(ActorKind::Nabe) {
    makeEnemy(*this, spawnRadius, nabeKind);
}
void Nabe::die() { dieWithSound(*this, sounds().seBreakNabe); }

Slime::Slime(float spawnRadius) : Actor(ActorKind::Slime) {
    makeEnemy(*this, spawnRadius, slimeKind);
}
void Slime::die() { dieWithSound(*this, sounds().seBreakSlime); }

Cow::Cow(float spawnRadius) : Actor(ActorKind::Cow) {
    makeEnemy(*this, spawnRadius, cowKind);
}
void Cow::die() { breakLikeHeater(*this); }
