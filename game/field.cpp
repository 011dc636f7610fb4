// STUB: replaced by the field/particles helper.
#include "game/field.h"
Field::Field() {}
void Field::update() {}
void Field::applyTo(Actor&) {}
void Field::draw(const Camera&) {}
void Field::drawFog() {}
