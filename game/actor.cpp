// STUB: replaced by the actor/match helper.
#include "game/actor.h"
Actor::Actor() {}
void Actor::die() { dying = true; deathCounter = 0; }
void Actor::update() {}
Player::Player(int number) { playerNumber = number; tileCount = 8; }
