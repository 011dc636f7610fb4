// A test fixture for the game's logic on the recording backend: a fresh fake
// installed on a fresh run (the random generator back at its start, the
// picture cache emptied) and the sound table loaded (sound handles 1 to 24,
// music 25 to 27, in table order).
#pragma once

#include <gtest/gtest.h>

#include "game/fresh_run.h"
#include "game/sounds.h"
#include "tests/support/recording_backend.h"

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        loadSounds();
        fake.clearCalls();
    }

    RecordingBackend fake;
    FreshRun run{fake};
};
