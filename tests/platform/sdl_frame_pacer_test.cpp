#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double secondsFor(FramePacer& pacer, int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) pacer.waitForNextFrame();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Work that sometimes overruns its frame does not shift the schedule: the
// frames after it are shorter, and the total stays on the clock. Waiting a
// frame after each frame instead would take 1.4 s here.
TEST(FramePacer, AnAbsoluteScheduleAbsorbsFramesThatRanLong) {
    FramePacer pacer(60);
    pacer.waitForNextFrame();
    const auto start = Clock::now();
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 6 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(40));
        pacer.waitForNextFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("60 frames with ten 40 ms overruns: %.4f s\n", seconds);
    EXPECT_GT(seconds, 0.95);
    EXPECT_LT(seconds, 1.25);
}

// After a long stall the pacer starts anew instead of racing through the
// frames it missed.
TEST(FramePacer, AfterAStallItResynchronisesInsteadOfRacing) {
    FramePacer pacer(60);
    pacer.waitForNextFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // 30 frames late
    const double seconds = secondsFor(pacer, 31);
    std::printf("31 frames after a 500 ms stall: %.4f s\n", seconds);
    EXPECT_GT(seconds, 0.4);
}

}  // namespace
