// The game's one random generator: a 32-bit linear congruential generator that
// starts at 1 and is never reseeded, so every run draws the same sequence.
#pragma once

#include <cstdint>

class Random {
public:
    // state = state * 214013 + 2531011 (mod 2^32); returns (state >> 16) & 0x7FFF.
    int draw();
    std::uint32_t state() const { return state_; }
    std::uint64_t drawCount() const { return draws_; }
    // Back to the start of the sequence (tests and tools only).
    void reset();

private:
    std::uint32_t state_ = 1;
    std::uint64_t draws_ = 0;
};

// The generator shared by the whole program.
Random& gameRandom();
// Draws from the shared generator.
inline int drawRandom() { return gameRandom().draw(); }
