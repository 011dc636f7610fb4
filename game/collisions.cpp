// Pair collisions: every pair of touching bodies exchanges the parts of their
// velocities along the line between their centres, earns the combo boost where
// a launched body meets a player, is pushed apart, marks the other body when a
// player leaves fast enough, makes its sounds and leaves a hit particle.
#include <cmath>
#include <memory>

#include "actor.h"
#include "match.h"
#include "particles.h"
#include "random.h"
#include "sounds.h"
#include "platform/kit.h"

namespace {

void play(int sound) { playSound(sound, PlayBackground, 1); }

// Square root in double precision of a sum of squares in single precision.
float magnitude(float x, float y) {
    return static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
}

void playComboVoice() {
    const Sounds& s = sounds();
    const int voices[4] = {s.voiceP1OneMore, s.voiceP2OnceMore, s.voiceP1ItsOver,
                           s.voiceP2TooSlow};
    play(voices[drawRandom() % 4]);
}

// Velocities of A and B after the exchange along the normal, before any boost.
struct Exchange {
    float aVx, aVy, bVx, bVy;
};

Exchange exchange(const Actor& a, const Actor& b, float nx, float ny) {
    const float aN = a.vx * nx + a.vy * ny;
    const float bN = b.vx * nx + b.vy * ny;
    const float e = a.restitution * b.restitution;
    const float mA = a.mass;
    const float mB = b.mass;
    const float s = mA + mB;
    Exchange out{};
    auto axis = [&](float aV, float bV, float n, float& aOut, float& bOut) {
        const float ak = aN * n;
        const float bk = bN * n;
        const float aNormal = (mA * ak + mB * (bk + e * (bk - ak))) / s;
        const float bNormal = (mB * bk + mA * (ak + e * (ak - bk))) / s;
        aOut = (aV - ak) + aNormal;
        bOut = (bV - bk) + bNormal;
    };
    axis(a.vx, b.vx, nx, out.aVx, out.bVx);
    axis(a.vy, b.vy, ny, out.aVy, out.bVy);
    return out;
}

// One touching pair; A is the later-listed body, d the distance of the centres.
void collide(Actor& a, Actor& b, float d, ParticleList& particles) {
    // Centres that coincide exactly give no direction: the pair then uses the
    // fixed normal (1, 0), so A is pushed left and B right until they just
    // touch, and the exchange runs along x. Everything stays finite.
    float nx = 1.0f;
    float ny = 0.0f;
    if (d != 0.0f) {
        nx = (b.x - a.x) / d;
        ny = (b.y - a.y) / d;
    }
    const Exchange v = exchange(a, b, nx, ny);

    float boostA = 1.0f;
    float boostB = 1.0f;
    if (a.launchTimer >= 0 && b.playerNumber != 0 && a.launcher != &b) {
        a.launchTimer = -1;
        boostA = a.comboBoost;
        playComboVoice();
    }
    // A's launcher again, as in the first test, and not B's: the game's rule as
    // it plays. Between the players (A is player 2) a marked player 1 is boosted
    // as long as it has not marked player 2 itself.
    if (b.launchTimer >= 0 && a.playerNumber != 0 && a.launcher != &b) {
        b.launchTimer = -1;
        boostB = b.comboBoost;
        play(sounds().seCollisionBig);
        playComboVoice();
    }
    a.vx = v.aVx * boostA;
    a.vy = v.aVy * boostA;
    b.vx = v.bVx * boostB;
    b.vy = v.bVy * boostB;

    const float overlap = a.radius + b.radius - d;
    const float half = static_cast<float>(static_cast<double>(overlap) * 0.5);
    a.x = a.x - nx * half;
    a.y = a.y - ny * half;
    b.x = b.x + nx * half;
    b.y = b.y + ny * half;

    if (magnitude(a.vx, a.vy) >= a.launchSpeed && a.playerNumber != 0) {
        b.launchTimer = b.launchDuration;
        b.launcher = &a;
    }
    if (magnitude(b.vx, b.vy) >= b.launchSpeed && b.playerNumber != 0) {
        a.launchTimer = a.launchDuration;
        a.launcher = &b;
    }

    play(drawRandom() % 2 == 0 ? sounds().seCollision1 : sounds().seCollision2);
    if (a.playerNumber > 0 && b.playerNumber > 0)
        play(drawRandom() % 2 == 0 ? sounds().voiceP1WhatNow : sounds().voiceP2Ouch);

    auto hit = std::make_unique<HitParticle>();
    hit->x = (a.x + b.x) * 0.5f;
    hit->y = (a.y + b.y) * 0.5f;
    particles.add(std::move(hit));
}

}  // namespace

void Match::collidePairs() {
    for (int i = 1; i < actorCount; ++i) {
        for (int j = 0; j < i; ++j) {
            Actor* a = actors[i];
            Actor* b = actors[j];
            if (b == nullptr || a->dying) continue;
            const float d = magnitude(b->x - a->x, b->y - a->y);
            if (a->radius + b->radius >= d) collide(*a, *b, d, particles);
        }
    }
}
