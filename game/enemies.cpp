// STUB: replaced by the collisions/enemies/spawn helper.
#include "game/enemies.h"
Heater::Heater(float) { isEnemy = true; health = maxHealth = 1.0f; radius = 30; mass = 30; tileCount = 4; }
void Heater::die() { Actor::die(); }
Nabe::Nabe(float) { isEnemy = true; health = maxHealth = 1.0f; radius = 30; mass = 12; tileCount = 4; }
void Nabe::die() { Actor::die(); }
Slime::Slime(float) { isEnemy = true; health = maxHealth = 1.0f; radius = 20; mass = 5; tileCount = 6; }
void Slime::die() { Actor::die(); }
Cow::Cow(float) { isEnemy = true; health = maxHealth = 1.0f; radius = 48; mass = 80; tileCount = 4; }
void Cow::die() { Actor::die(); }
