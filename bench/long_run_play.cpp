/*
 * Plays the scripted long run through runGame on a subclass of the headless backend that wraps
 * each drawing call. It timestamps the message pump, the clear and the flip to time every match
 * pass's update and draw. During one chosen pass it also copies every call, and the pictures they
 * draw, into a RecordedFrame. playLongRun configures the backend and keeps a FreshRun over it
 * while the game runs. The loop's onDrawn hook tells the backend the state each pass drew, which
 * flipScreen checks before keeping the times and advancing its pass counter.
 */
#include "bench/long_run_play.h"

#include <chrono>

#include "game/fresh_run.h"
#include "game/main_loop.h"
#include "platform/headless/headless_backend.h"
#include "tools/replay/input_script.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// The headless backend, timing each pass's update (from the message pump's
// return to the clear) and drawing (from the clear to the flip), and
// recording the calls of one pass.
class TimingBackend : public HeadlessBackend {
public:
    int recordPass = -1;
    RecordedFrame* recorded = nullptr;
    PassTimes* times = nullptr;
    int state = -1;  // the state the current pass drew

    // The update is timed from the pump's return, so message handling is left out of it.
    int processMessages() override {
        const int result = HeadlessBackend::processMessages();
        updateStart = Clock::now();
        return result;
    }
    // Marks the end of the update and the start of the draw, and records the Clear for replay.
    int clearScreen() override {
        drawStart = Clock::now();
        record({DrawCall::Clear});
        return HeadlessBackend::clearScreen();
    }
    // Keeps the times only for passes whose drawn state is the match. pass_ counts every flip from
    // the start, whatever the state, so WorstPass counts passes of the whole run, not of the match
    // alone.
    int flipScreen() override {
        const Clock::time_point drawEnd = Clock::now();
        if (times && state == StateMatch) {
            times->update.push_back(microseconds(updateStart, drawStart));
            times->draw.push_back(microseconds(drawStart, drawEnd));
            if (pass_ == WorstPass) times->worstPassDraw = times->draw.back();
        }
        ++pass_;
        return HeadlessBackend::flipScreen();
    }
    // Each drawing override records the call first and then forwards it unchanged, so the game
    // still draws as usual.
    int drawPicture(int x, int y, int picture, int transparent) override {
        DrawCall call{DrawCall::Whole};
        call.x = x, call.y = y, call.picture = picture, call.transparent = transparent != 0;
        record(call);
        return HeadlessBackend::drawPicture(x, y, picture, transparent);
    }
    int drawPicturePart(int x, int y, int srcX, int srcY, int width, int height, int picture,
                        int transparent, int mirrored) override {
        DrawCall call{DrawCall::Part};
        call.x = x, call.y = y, call.srcX = srcX, call.srcY = srcY, call.width = width,
        call.height = height;
        call.picture = picture, call.transparent = transparent != 0, call.mirrored = mirrored != 0;
        record(call);
        return HeadlessBackend::drawPicturePart(x, y, srcX, srcY, width, height, picture,
                                                transparent, mirrored);
    }
    int drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale, double angle,
                           int picture, int transparent, int mirrored) override {
        DrawCall call{DrawCall::Rotated};
        call.x = x, call.y = y, call.pivotX = pivotX, call.pivotY = pivotY, call.scale = scale;
        call.angle = angle, call.picture = picture, call.transparent = transparent != 0;
        call.mirrored = mirrored != 0;
        record(call);
        return HeadlessBackend::drawPictureRotated(x, y, pivotX, pivotY, scale, angle, picture,
                                                   transparent, mirrored);
    }
    int setBlendMode(int mode, int parameter) override {
        DrawCall call{DrawCall::Blend};
        call.mode = mode, call.parameter = parameter;
        record(call);
        return HeadlessBackend::setBlendMode(mode, parameter);
    }
    int setDrawBrightness(int red, int green, int blue) override {
        DrawCall call{DrawCall::Brightness};
        call.red = red, call.green = green, call.blue = blue;
        record(call);
        return HeadlessBackend::setDrawBrightness(red, green, blue);
    }
    // Text is not recorded; the frame is only flagged, so replays can refuse it.
    int drawTextScaled(int x, int y, double scaleX, double scaleY, unsigned int colour,
                       const std::string& text) override {
        if (recording()) recorded->drewText = true;
        return HeadlessBackend::drawTextScaled(x, y, scaleX, scaleY, colour, text);
    }

private:
    // Recording happens only when a recorder was given and the current pass is recordPass.
    bool recording() const { return recorded && pass_ == recordPass; }
    void record(const DrawCall& call) {
        if (!recording()) return;
        recorded->calls.push_back(call);
        // Copies the picture for Whole, Part and Rotated calls, which sit next to each other in
        // the Kind enum. emplace keeps the first copy of each handle. A handle for which picture()
        // gives null gets no copy, so replays skip those calls.
        if (const Picture* picture = call.kind >= DrawCall::Whole && call.kind <= DrawCall::Rotated
                                         ? this->picture(call.picture)
                                         : nullptr)
            recorded->pictures.emplace(call.picture, *picture);
    }
    int pass_ = 0;
    Clock::time_point updateStart, drawStart;
};

}  // namespace

// error must not be null: it is written on every failure. worst and times may be null.
bool playLongRun(RecordedFrame* worst, PassTimes* times, std::string* error) {
    InputScript script;
    // The script path is relative to the working directory.
    if (!loadInputScript("tests/e2e/data/long_run.txt", script, *error)) {
        *error += " (run from the repository root)";
        return false;
    }
    TimingBackend backend;
    backend.setInputSource([&script](int pass) { return inputAt(script, pass); });
    backend.setPassLimit(20000);
    backend.recordPass = WorstPass;
    backend.recorded = worst;
    backend.times = times;
    LoopHooks hooks;
    // Tells the backend which state each pass drew, which flipScreen needs in order to keep only
    // match passes.
    hooks.onDrawn = [&backend](int state, const Scenes&) { backend.state = state; };
    const FreshRun fresh(backend);
    const int exitCode = runGame(hooks);
    // Fails when the game exits with a nonzero code, or when a recorder was given but no calls
    // were recorded because the run ended before WorstPass.
    if (exitCode != 0 || (worst && worst->calls.empty())) {
        *error = "the long run did not reach its costliest pass (data files missing?)";
        return false;
    }
    return true;
}
