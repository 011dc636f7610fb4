// The soak's two players: random input from a seeded generator of their own
// (never the game's), with rules that make every play finish. The title is
// left by the play entry after a few passes; a tutorial or a match played at
// random for a while then has one player walk off the ice, unless the play is
// one whose match runs its full length: then both players push the enemies
// off the ice, in the tutorial and in the match, and keep themselves on it.
#pragma once

#include <cstdint>
#include <random>

#include "game/main_loop.h"
#include "platform/headless/headless_backend.h"

class Actor;
class Match;

class SoakPlayers {
public:
    explicit SoakPlayers(std::uint64_t seed);

    // Called when a play starts on the title: draws how it will go; in a
    // fought play the players fight through the tutorial and the whole match.
    void startPlay(bool fought);
    // After 100 plays: the next title picks its exit entry.
    void leaveOnTitle() { leaving_ = true; }
    // What is held in the next pass, after a pass that ended in `state`
    // having been in it for `statePasses` passes.
    InputState next(int state, int statePasses, const Scenes& scenes);

private:
    // What one player holds while playing at random, renewed now and then.
    struct RandomHold {
        int stickX = 0, stickY = 0;  // -2000..2000, keys add the part past 1000
        bool charge = false;
        bool onPad = false;  // the charge on the pad's button, not the key
        int passesLeft = 0;
    };

    int between(int low, int high);
    InputState onTitle(int statePasses);
    InputState onMatch(const Match& match, int statePasses, bool fighting, int randomPasses);
    void holdAtRandom(InputState& input, int player);
    void fight(InputState& input, const Match& match, int player);

    std::mt19937_64 engine_;
    RandomHold holds_[2];
    bool fought_ = false;
    bool leaving_ = false;
    int titleReturnAt_ = 0;
    int tutorialRandomPasses_ = 0;
    int matchRandomPasses_ = 0;
    int walker_ = 1;
};
