#include "tests/soak/soak_players.h"

#include <cmath>

#include "game/actor.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/tutorial_scene.h"
#include "platform/kit.h"
#include "tests/support/steering.h"

namespace {

constexpr int foughtTutorialPasses = 4000;

float distanceFromCentre(const Actor& actor, const Field& field) {
    return std::hypot(actor.x - field.centreX, actor.y - field.centreY);
}

}  // namespace

SoakPlayers::SoakPlayers(std::uint64_t seed) : engine_(seed) {}

int SoakPlayers::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

void SoakPlayers::startPlay(bool fought) {
    fought_ = fought;
    titleReturnAt_ = between(1, 40);
    tutorialRandomPasses_ = between(0, 100);
    matchRandomPasses_ = between(0, 100);
    walker_ = between(1, 2);
    holds_[0] = holds_[1] = RandomHold{};
}

InputState SoakPlayers::next(int state, int statePasses, const Scenes& scenes) {
    if (state == StateTitle) return onTitle(statePasses);
    // A fought tutorial that drags on is ended by a walk off the ice: the match
    // ends by itself at its time limit, the tutorial has none.
    if (state == StateTutorial)
        return onMatch(*scenes.tutorial.match, statePasses,
                       fought_ && statePasses < foughtTutorialPasses, tutorialRandomPasses_);
    return onMatch(*scenes.game.match, statePasses, fought_, matchRandomPasses_);
}

InputState SoakPlayers::onTitle(int statePasses) {
    InputState input;
    // Moves the cursor back and forth at random; up wins over down, so the
    // entry confirmed with up held is always the wanted one.
    if (!leaving_ && between(0, 7) == 0) input.keys[between(0, 1) == 0 ? KeyW : KeyS] = true;
    if (statePasses >= titleReturnAt_) {
        input.keys[KeyW] = !leaving_;
        input.keys[KeyS] = leaving_;
        input.keys[KeyReturn] = statePasses >= titleReturnAt_ + 1;
    }
    return input;
}

// Both fight, or else play at random for randomPasses before one walks off the ice.
InputState SoakPlayers::onMatch(const Match& match, int statePasses, bool fighting,
                                int randomPasses) {
    InputState input;
    const Field& field = *match.fields[match.currentField];
    for (int player = 1; player <= 2; ++player) {
        const Actor* body = match.players[player - 1];
        if (fighting)
            fight(input, match, player);
        else if (statePasses >= randomPasses && player == walker_ && body)
            deflect(input, player, walkOff(*body, field.centreX, field.centreY));
        else
            holdAtRandom(input, player);
    }
    return input;
}

void SoakPlayers::holdAtRandom(InputState& input, int player) {
    RandomHold& hold = holds_[player - 1];
    if (hold.passesLeft <= 0) {
        hold.stickX = between(-2000, 2000);
        hold.stickY = between(-2000, 2000);
        hold.charge = between(0, 3) == 0;
        hold.onPad = between(0, 1) == 0;
        hold.passesLeft = between(5, 40);
    }
    --hold.passesLeft;
    deflect(input, player, {static_cast<float>(hold.stickX), static_cast<float>(hold.stickY)});
    if (hold.charge) {
        if (hold.onPad)
            input.pads[player - 1].buttons |= PadButton1;
        else
            input.keys[keysOfPlayer(player).charge] = true;
    }
}

// Pushes the living enemy nearest to the rim off the ice from the player's own
// side (player 1 from the left of its way out, player 2 from the right), and
// heads back to the centre whenever the player itself comes near the rim.
void SoakPlayers::fight(InputState& input, const Match& match, int player) {
    const Actor* body = match.players[player - 1];
    if (!body) return;
    const Field& field = *match.fields[match.currentField];
    if (distanceFromCentre(*body, field) > field.radius - body->radius * 2.0f) {
        deflect(input, player, steer(*body, field.centreX, field.centreY));
        return;
    }
    const Actor* target = nullptr;
    for (int slot = 0; slot < match.actorCount; ++slot) {
        const Actor* actor = match.actors[slot];
        if (actor->isEnemy && !actor->dying &&
            (!target || distanceFromCentre(*actor, field) > distanceFromCentre(*target, field)))
            target = actor;
    }
    if (!target) {
        deflect(input, player, steer(*body, field.centreX, field.centreY));
        return;
    }
    const float side = player == 1 ? -1.0f : 1.0f;
    deflect(input, player, pushOutward(*body, *target, field.centreX, field.centreY, side));
}
