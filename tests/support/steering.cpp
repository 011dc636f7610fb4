/*
 * Turns a wanted direction into input for scripted players: the steering functions compute a
 * Deflection from actor positions and velocities, and deflect writes it into an InputState as held
 * direction keys plus stick values.
 */
#include "tests/support/steering.h"

#include <algorithm>
#include <cmath>

#include "game/actor.h"
#include "platform/kit.h"

namespace {
constexpr PlayerKeys keysOfPlayers[2] = {
    {KeyD, KeyA, KeyS, KeyW, KeyC}, {KeyRightBracket, KeySemicolon, KeyColon, KeyAt, KeyPeriod}};
}  // namespace

const PlayerKeys& keysOfPlayer(int player) { return keysOfPlayers[player - 1]; }

void deflect(InputState& input, int player, Deflection deflection) {
    const PlayerKeys& keys = keysOfPlayer(player);
    auto axis = [&input](float value, int plusKey, int minusKey) {
        int stick = static_cast<int>(std::clamp(value, -2000.0f, 2000.0f));
        // Past 1000 the direction key is held and the stick keeps the rest: 1500 holds right with
        // stick 500, and -2500 clamps to -2000, holding left with stick -1000. Keys are only set
        // here, never released.
        if (stick > 1000) {
            input.keys[plusKey] = true;
            stick -= 1000;
        } else if (stick < -1000) {
            input.keys[minusKey] = true;
            stick += 1000;
        }
        return stick;
    };
    PadState& pad = input.pads[player - 1];
    pad.stickX = axis(deflection.x, keys.right, keys.left);
    pad.stickY = axis(deflection.y, keys.down, keys.up);
}

Deflection steer(const Actor& player, float targetX, float targetY) {
    // Gains 60 per unit of distance and -250 per unit of velocity: 10 units off at rest gives 600.
    return {(targetX - player.x) * 60.0f - player.vx * 250.0f,
            (targetY - player.y) * 60.0f - player.vy * 250.0f};
}

Deflection fullDeflection(float dx, float dy) {
    // The floor of 1 keeps near-zero vectors finite: (3, 4) gives (1200, 1600), and (0, 0) gives
    // no deflection.
    const float length = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
    return {dx / length * 2000.0f, dy / length * 2000.0f};
}

Deflection walkOff(const Actor& player, float centreX, float centreY) {
    return fullDeflection(player.x - centreX, player.y - centreY);
}

Deflection pushOutward(const Actor& player, const Actor& enemy, float centreX, float centreY,
                       float side) {
    float ux = enemy.x - centreX, uy = enemy.y - centreY;
    const float distance = std::sqrt(ux * ux + uy * uy);
    if (distance < 5.0f) {
        ux = 1.0f;
        uy = 0.0f;
    } else {
        ux /= distance;
        uy /= distance;
    }
    const float px = -uy * side, py = ux * side;  // toward the player's own side
    const float reach = enemy.radius + player.radius;
    const float along = (player.x - enemy.x) * ux + (player.y - enemy.y) * uy;
    // Until the player is more than 0.6 reach behind the enemy, measured outward from the centre,
    // it steers to a point reach behind and reach + 30 to its side; after that it charges.
    if (along > -reach * 0.6f)
        return steer(player, enemy.x + px * (reach + 30.0f) - ux * reach,
                     enemy.y + py * (reach + 30.0f) - uy * reach);
    return fullDeflection(enemy.x - ux * 10.0f - player.x, enemy.y - uy * 10.0f - player.y);
}
