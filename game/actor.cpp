#include "actor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "picture_cache.h"
#include "sounds.h"
#include "platform/kit.h"

namespace {

// Keys and joypad of one player (DirectInput key codes).
struct Controls {
    int pad;
    int right;
    int left;
    int down;
    int up;
    int charge;
};

// Player 2's four keys form a cross on a Japanese keyboard: the at-sign key
// above the colon key, semicolon to its left, right bracket to its right.
constexpr Controls controlsOfPlayer[2] = {
    {1, KeyD, KeyA, KeyS, KeyW, KeyC},
    {2, KeyRightBracket, KeySemicolon, KeyColon, KeyAt, KeyPeriod},
};

constexpr int StickDeadZone = 50;

}  // namespace

Actor::Actor() : Actor(ActorKind::Actor) {}

Actor::Actor(ActorKind bodyKind) : kind(bodyKind) {
    arrowPicture = cachedPicture("Resources\\anim\\arrow.png");
    cachedPictureTiles("Resources\\anim\\delete.png", 5, 5, 1, 96, 96, puffTiles, 0);
    cachedPictureTiles("Resources\\anim\\fire.png", 5, 5, 1, 64, 64, fireTiles, 0);
}

void Actor::die() {
    dying = true;
    deathCounter = 0;
}

void Actor::update() {
    if (deathCounter >= 0) {
        deathCounter = std::min(deathCounter + 1, deathLength);
        if (deathCounter == deathLength) alive = false;
    }
    if (dying) return;

    ax = 0.0f;
    ay = 0.0f;

    if (playerNumber > 0) {
        const Controls& keys = controlsOfPlayer[playerNumber - 1];

        // A key adds a full deflection on top of the stick, so each axis runs
        // from -2000 to 2000; the axes are not normalised.
        int sx = 0;
        int sy = 0;
        getPadStick(&sx, &sy, keys.pad);
        const int right = isKeyDown(keys.right);
        const int left = isKeyDown(keys.left);
        const int down = isKeyDown(keys.down);
        const int up = isKeyDown(keys.up);
        sx = sx + 1000 * (right - left);
        sy = sy + 1000 * (down - up);
        const int buttons = getPadButtons(keys.pad);

        ax = moveAccel * static_cast<float>(sx) / 1000.0f + ax;
        ay = moveAccel * static_cast<float>(sy) / 1000.0f + ay;

        // Inside the dead zone the facing stays, so a dash goes the way last steered.
        if (std::abs(sx) > StickDeadZone || std::abs(sy) > StickDeadZone)
            angle =
                static_cast<float>(std::atan2(static_cast<double>(sy), static_cast<double>(sx)));

        const bool held = (buttons & PadButton1) != 0 || isKeyDown(keys.charge) == 1;
        if (held) {
            if (charge == 0) playSound(sounds().seCharge, PlayBackground, 1);
            charge = std::min(charge + 1, chargeMax);
            friction = chargeFriction;
            // Charging costs health but never takes it below 1.0.
            const double drained = static_cast<double>(health) - 0.2;
            health = drained > 1.0 ? static_cast<float>(drained) : 1.0f;
        } else if (charge > 0) {
            // The dash: the first update after the button is let go.
            if (isSoundPlaying(sounds().seCharge) != 0) stopSound(sounds().seCharge);
            playSound(sounds().seWhoosh, PlayBackground, 1);
            friction = normalFriction;
            const float power = dashPower * static_cast<float>(charge);
            const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
            const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
            vx = cosine * power / static_cast<float>(chargeMax) + vx;
            vy = sine * power / static_cast<float>(chargeMax) + vy;
            charge = 0;
        }
    }

    if (age % framesPerTile == 0) tile = (tile + 1) % tileCount;
    launchTimer = std::max(launchTimer - 1, -1);
}

Player::Player(int number) : Actor(ActorKind::Player) {
    labelPicture = cachedPicture("Resources\\image\\indicator.png");
    markerPicture = cachedPicture("Resources\\image\\roupe.png");
    playerNumber = number;
    cachedPictureTiles(number == 1 ? "Resources\\anim\\player.png" : "Resources\\anim\\player2.png",
                       8, 8, 1, 64, 64, tiles, 0);
    tileCount = 8;
}
