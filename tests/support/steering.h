// Steering for scripted players on the headless backend: each player's keys,
// a deflection turned into held stick and keys, and the moves of a bot that
// pushes enemies off the ice.
#pragma once

#include "platform/headless/headless_backend.h"

class Actor;

// A player's direction keys and charge key (player 1 or 2).
struct PlayerKeys {
    int right, left, down, up, charge;
};
const PlayerKeys& keysOfPlayer(int player);

// A deflection on each axis, -2000 to 2000 as the game sums it: the stick
// gives up to 1000 and the direction key adds 1000 more.
struct Deflection {
    float x = 0.0f;
    float y = 0.0f;
};

// Holds the deflection, clamped, on the player's pad stick and direction keys.
void deflect(InputState& input, int player, Deflection deflection);

// Toward a point, proportional to the distance and damped by the velocity.
Deflection steer(const Actor& player, float targetX, float targetY);

// Full deflection along (dx, dy).
Deflection fullDeflection(float dx, float dy);

// Full deflection straight away from the ice centre.
Deflection walkOff(const Actor& player, float centreX, float centreY);

// Pushes the enemy outward from the ice centre. The player goes behind it on
// its own side (side -1 or 1), round the enemy while still in front of it,
// then drives into it with full deflection toward a point just behind its
// centre.
Deflection pushOutward(const Actor& player, const Actor& enemy, float centreX, float centreY,
                       float side);
