// STUB: replaced by the drawing helper.
#include "game/match.h"
void Match::draw() {}
