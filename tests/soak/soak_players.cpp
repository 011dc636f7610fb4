#include "tests/soak/soak_players.h"

#include <algorithm>
#include <cmath>

#include "game/actor.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/tutorial_scene.h"
#include "platform/kit.h"

namespace {

constexpr int foughtTutorialPasses = 4000;

struct PlayerKeys {
    int right, left, down, up, charge;
};
constexpr PlayerKeys keysOfPlayer[2] = {
    {KeyD, KeyA, KeyS, KeyW, KeyC}, {KeyRightBracket, KeySemicolon, KeyColon, KeyAt, KeyPeriod}};

// Holds a deflection of -2000..2000 per axis: the stick gives up to 1000, a
// direction key adds 1000 more.
void deflect(InputState& input, int player, float x, float y) {
    const PlayerKeys& keys = keysOfPlayer[player - 1];
    auto axis = [&input](float value, int plusKey, int minusKey) {
        int stick = static_cast<int>(std::clamp(value, -2000.0f, 2000.0f));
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
    pad.stickX = axis(x, keys.right, keys.left);
    pad.stickY = axis(y, keys.down, keys.up);
}

// Toward a point, proportional to the distance and damped by the velocity.
void steer(InputState& input, const Actor& player, float x, float y) {
    deflect(input, player.playerNumber, (x - player.x) * 60.0f - player.vx * 250.0f,
            (y - player.y) * 60.0f - player.vy * 250.0f);
}

// Full deflection straight away from the ice centre.
void walkOff(InputState& input, const Actor& player, const Field& field) {
    const float dx = player.x - field.centreX, dy = player.y - field.centreY;
    const float length = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
    deflect(input, player.playerNumber, dx / length * 2000.0f, dy / length * 2000.0f);
}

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
            walkOff(input, *body, field);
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
    deflect(input, player, static_cast<float>(hold.stickX), static_cast<float>(hold.stickY));
    if (hold.charge) {
        if (hold.onPad)
            input.pads[player - 1].buttons |= PadButton1;
        else
            input.keys[keysOfPlayer[player - 1].charge] = true;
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
        steer(input, *body, field.centreX, field.centreY);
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
        steer(input, *body, field.centreX, field.centreY);
        return;
    }
    float ux = target->x - field.centreX, uy = target->y - field.centreY;
    const float distance = std::sqrt(ux * ux + uy * uy);
    if (distance < 5.0f) {
        ux = 1.0f;
        uy = 0.0f;
    } else {
        ux /= distance;
        uy /= distance;
    }
    const float side = player == 1 ? -1.0f : 1.0f;
    const float px = -uy * side, py = ux * side;
    const float reach = target->radius + body->radius;
    const float along = (body->x - target->x) * ux + (body->y - target->y) * uy;
    if (along > -reach * 0.6f) {
        // Still in front of the enemy: round it to get behind.
        steer(input, *body, target->x + px * (reach + 30.0f) - ux * reach,
              target->y + py * (reach + 30.0f) - uy * reach);
        return;
    }
    const float dx = target->x - ux * 10.0f - body->x, dy = target->y - uy * 10.0f - body->y;
    const float length = std::max(std::sqrt(dx * dx + dy * dy), 1.0f);
    deflect(input, player, dx / length * 2000.0f, dy / length * 2000.0f);
}
