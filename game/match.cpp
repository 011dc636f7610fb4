// STUB: replaced by the actor/match helper.
#include "game/match.h"
#include "game/actor.h"
#include "game/field.h"
Match::Match() {}
Match::~Match() = default;
void Match::addField(Field* field) { if (fieldCount < 32) fields[fieldCount++] = field; }
void Match::addActor(std::unique_ptr<Actor> actor) {
    Actor* raw = actor.get();
    owned_.push_back(std::move(actor));
    if (actorCount >= 32) return;
    actors[actorCount++] = raw;
}
int Match::update() { return 0; }
