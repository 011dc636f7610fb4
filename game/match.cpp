#include "match.h"

#include <algorithm>

#include "actor.h"
#include "field.h"
#include "picture_cache.h"
#include "random.h"
#include "sounds.h"
#include "platform/kit.h"

namespace {

constexpr int EndFreezeFrames = 180;

// Moves every body that is not dying by its velocity, then applies this
// frame's acceleration and friction; the players regain health.
void integrate(Match& match) {
    for (int i = 0; i < match.actorCount; ++i) {
        Actor& actor = *match.actors[i];
        if (!actor.dying) {
            actor.x = actor.x + actor.vx;
            actor.y = actor.y + actor.vy;
            actor.vx = (actor.ax + actor.vx) / actor.friction;
            actor.vy = (actor.ay + actor.vy) / actor.friction;
            if (!actor.isEnemy) {
                const double regained = static_cast<double>(actor.health) + 0.1;
                actor.health = static_cast<double>(actor.maxHealth) > regained
                                   ? static_cast<float>(regained)
                                   : actor.maxHealth;
            }
        }
        ++actor.age;
    }
}

// Every body whose health is gone starts dying, in list order; an enemy's
// death earns a cheer from one of the players, a player's ends the match.
void handleDeaths(Match& match) {
    const Sounds& table = sounds();
    for (int i = 0; i < match.actorCount; ++i) {
        Actor& actor = *match.actors[i];
        if (!(actor.health <= 0.0f) || actor.dying) continue;
        actor.die();
        if (actor.isEnemy) {
            --match.current().enemyCount;
            const int cheer = drawRandom() % 2;
            playSound(cheer == 0 ? table.voiceP1DidIt : table.voiceP2DidIt, PlayBackground, 1);
        }
        if (actor.playerNumber > 0) {
            match.playerDied = true;
            stopMusicPiece(table.bgmMain);
            playSound(actor.playerNumber == 1 ? table.voiceP1Death : table.voiceP2Death,
                      PlayBackground, 1);
            match.endDelay = EndFreezeFrames;
        }
    }
}

// Each enemy, dying or not, puffs steam when the frame number is a multiple
// of a modulus drawn afresh every frame between 10 and 19.
void emitSteam(Match& match) {
    for (int i = 0; i < match.actorCount; ++i) {
        const Actor& actor = *match.actors[i];
        if (!actor.isEnemy) continue;
        const int k = drawRandom() % 10;
        if (match.frame % (k + 10) != 0) continue;
        auto steam = std::make_unique<SteamParticle>();
        steam->x = actor.x;
        steam->y = actor.y;
        match.particles.add(std::move(steam));
    }
}

// Drops the bodies whose death animation has ended from the list, keeping
// the order of the rest. They stay owned by the match.
void removeFinished(Match& match) {
    int i = 0;
    while (i < match.actorCount) {
        if (match.actors[i]->alive) {
            ++i;
            continue;
        }
        std::copy(match.actors.begin() + i + 1, match.actors.end(), match.actors.begin() + i);
        match.actors.back() = nullptr;
        --match.actorCount;
    }
}

}  // namespace

Match::Match() {
    timeBarPicture = cachedPicture("Resources\\image\\time.png");
    timeIconPicture = cachedPicture("Resources\\image\\icon.png");
    cachedPictureTiles("Resources\\anim\\1pdanger.png", 2, 2, 1, 256, 96, dangerTilesP1, 0);
    cachedPictureTiles("Resources\\anim\\1pdanger_2.png", 2, 2, 1, 256, 96, dangerTilesP1 + 2, 0);
    cachedPictureTiles("Resources\\anim\\2pdanger.png", 2, 2, 1, 256, 96, dangerTilesP2, 0);
    cachedPictureTiles("Resources\\anim\\2pdanger_2.png", 2, 2, 1, 256, 96, dangerTilesP2 + 2, 0);
}

Match::~Match() = default;

void Match::addField(Field* field) {
    if (fieldCount >= 32) return;
    fields[fieldCount] = field;
    ++fieldCount;
}

void Match::addActor(std::unique_ptr<Actor> actor) {
    Actor* added = actor.get();
    owned_.push_back(std::move(actor));
    if (actorCount >= 32) return;
    actors[actorCount] = added;
    ++actorCount;
    if (added->isEnemy) ++current().enemyCount;
    if (added->playerNumber > 0) {
        players[added->playerNumber - 1] = added;
        ++playerCount;
    }
}

int Match::update() {
    if (cleared || playerDied) {
        ++endCounter;
        return endCounter >= endDelay ? 1 : 0;
    }

    // The disc for this frame's random spawns is the floe before it grows or melts.
    const float spawnRadius = current().radius;
    if (!tutorialMode) spawnEnemies(spawnRadius);
    current().update();
    for (int i = 0; i < actorCount; ++i) actors[i]->update();
    for (int i = 0; i < actorCount; ++i) current().applyTo(*actors[i]);
    collidePairs();
    integrate(*this);
    handleDeaths(*this);
    emitSteam(*this);
    removeFinished(*this);
    particles.update();

    // Tested with this frame's number, so the frame at `length` is still played.
    if (frame >= length && !tutorialMode) {
        cleared = true;
        endDelay = EndFreezeFrames;
    }
    ++frame;
    return 0;
}
