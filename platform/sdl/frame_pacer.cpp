/*
 * Sleeps until each frame's due time on a schedule counted from a start point, which the first
 * call, a call after restart, or a late frame resets.
 */
#include "platform/sdl/frame_pacer.h"

#include <thread>

FramePacer::FramePacer(int framesPerSecond) : framesPerSecond_(framesPerSecond) {}

// Multiplies before dividing so no frame loses a fraction: at 60 fps, frame 3 is 3e9 / 60 ns = 50
// ms.
FramePacer::Clock::duration FramePacer::offset(int64_t frames) const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
        frames * std::chrono::nanoseconds(std::chrono::seconds(1)).count() / framesPerSecond_));
}

void FramePacer::waitForNextFrame() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        start_ = now;
        frame_ = 0;
        return;
    }
    ++frame_;
    const Clock::time_point due = start_ + offset(frame_);
    if (now > due + offset(MaxFramesLate)) {
        start_ = now;
        frame_ = 0;
        return;
    }
    std::this_thread::sleep_until(due);
}

void FramePacer::restart() { started_ = false; }
