// STUB: replaced by the collisions/enemies/spawn helper.
#include "game/match.h"
void Match::spawnEnemies(float) {}
