/*
 * One generator per process, reset by FreshRun; each draw returns 15 bits, 0 to 32767.
 */
#include "random.h"

int Random::draw() {
    state_ = state_ * 214013u + 2531011u;
    ++draws_;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

void Random::reset() {
    state_ = 1;
    draws_ = 0;
}

Random& gameRandom() {
    static Random random;
    return random;
}
