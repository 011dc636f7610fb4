// STUB: replaced by the drawing helper.
#include "game/actor.h"
void Actor::draw(const Camera&) {}
void Player::draw(const Camera&) {}
