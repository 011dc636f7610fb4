// Paces frames on an absolute schedule with the high-resolution clock: frame
// n is due at start + n / rate, so waiting errors do not add up over minutes.
// More than a few frames late (a stall, a debugger), it starts a new schedule
// from now instead of racing to catch up.
#pragma once

#include <chrono>
#include <cstdint>

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond);

    // Waits until the next frame is due; the first call only starts the
    // schedule.
    void waitForNextFrame();
    // The next call starts a new schedule (after a pause).
    void restart();

    // Frames late beyond which the schedule starts anew.
    static constexpr int MaxFramesLate = 3;

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration offset(int64_t frames) const;

    int framesPerSecond_;
    bool started_ = false;
    Clock::time_point start_;
    int64_t frame_ = 0;
};
