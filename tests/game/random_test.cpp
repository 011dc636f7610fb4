#include <gtest/gtest.h>

#include "game/random.h"

TEST(Random, FollowsTheFixedSequenceFromStateOne) {
    Random random;
    // state 1 -> 2745024 -> ...: the well-known first outputs of this generator.
    EXPECT_EQ(random.draw(), 41);
    EXPECT_EQ(random.draw(), 18467);
    EXPECT_EQ(random.draw(), 6334);
    EXPECT_EQ(random.drawCount(), 3u);
    random.reset();
    EXPECT_EQ(random.state(), 1u);
    EXPECT_EQ(random.draw(), 41);
}
