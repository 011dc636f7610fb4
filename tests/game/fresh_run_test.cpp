#include "game/fresh_run.h"

#include <gtest/gtest.h>

#include "game/picture_cache.h"
#include "game/random.h"
#include "game/sounds.h"
#include "platform/kit.h"
#include "tests/support/recording_backend.h"

namespace {

// A run leaves pictures cached, sounds loaded and numbers drawn; the next
// fresh run starts from none of them, on its own backend.
TEST(FreshRun, StartsEveryRunFromTheSameStateOnItsOwnBackend) {
    RecordingBackend first;
    RecordingBackend second;
    {
        FreshRun run(first);
        EXPECT_EQ(cachedPicture("Resources\\image\\time.png"), 1);
        loadSounds();
        EXPECT_NE(sounds().seCharge, -1);
        EXPECT_EQ(drawRandom(), 41);
    }
    EXPECT_EQ(loadPicture("Resources\\image\\time.png"), -1) << "no backend after the run";
    EXPECT_EQ(sounds().seCharge, -1);

    FreshRun run(second);
    EXPECT_EQ(sounds().seCharge, -1);
    EXPECT_EQ(gameRandom().drawCount(), 0u);
    EXPECT_EQ(drawRandom(), 41);
    EXPECT_EQ(cachedPicture("Resources\\image\\time.png"), 1);
    EXPECT_EQ(second.calls, std::vector<std::string>{"loadPicture(Resources\\image\\time.png)"})
        << "the picture is loaded again, from the run's own backend";
}

}  // namespace
