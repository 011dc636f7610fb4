// The built game in a real window on an Xvfb server of the test's own, played
// with real key presses (xdotool) and checked by pixel probes on screenshots
// of the whole screen: the title, the tutorial and the match. Closing the
// window ends the game with exit code 0, also while the title's confirmation
// sound plays; a second copy does not start and leaves the first running.
// The screenshots stay in the build directory for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/platform/sdl_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"
#include "tests/support/virtual_display.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Colour classes of the stand-in pictures, loose enough for every frame of
// their animation and for the blends drawn over them.
bool isNightSky(uint32_t c) {  // the title's sky at the top: dark violet
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r < 90 && g < 60 && b < 110 && b > g;
}
bool isMagma(uint32_t c) {  // orange to dark red
    const int r = c >> 16, b = c & 0xFF;
    return r > 60 && r > 2 * b;
}
bool isIce(uint32_t c) {  // pale blue
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return b > 150 && b > r && b >= g;
}
bool isExplanationFrame(uint32_t c) {  // the explanation box's opaque amber frame
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 200 && g > 150 && g < 235 && b < 130;
}

struct Area {
    int left, top, right, bottom;
};

// The share of an area's pixels (0..1) in a colour class.
double share(const Screenshot& shot, Area area, bool (*inClass)(uint32_t)) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += inClass(shot.at(x, y));
    return static_cast<double>(count) / ((area.right - area.left) * (area.bottom - area.top));
}

constexpr Area TopStrip{0, 0, 640, 40};
constexpr Area BottomLeftCorner{0, 440, 200, 480};
constexpr Area BottomRightCorner{540, 410, 630, 470};  // magma, clear of the explanation
constexpr Area ExplanationFrame{368, 279, 630, 281};   // the top of the explanation's box
constexpr Area LeftOfCentre{180, 180, 220, 220};       // ice, clear of the actors' start

bool showsTitle(const Screenshot& shot) {
    return share(shot, TopStrip, isNightSky) > 0.9 &&
           share(shot, BottomLeftCorner, isMagma) > 0.6;
}
// The explanation's box is see-through, so it is told by its frame.
bool showsTutorial(const Screenshot& shot) {
    return share(shot, ExplanationFrame, isExplanationFrame) > 0.9 &&
           share(shot, LeftOfCentre, isIce) > 0.9 && share(shot, BottomRightCorner, isMagma) > 0.6;
}
bool showsMatch(const Screenshot& shot) {
    return share(shot, LeftOfCentre, isIce) > 0.9 &&
           share(shot, BottomRightCorner, isMagma) > 0.6 &&
           share(shot, ExplanationFrame, isExplanationFrame) < 0.3 &&
           share(shot, TopStrip, isNightSky) < 0.5;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = findOnPath("Xvfb");
        xdotool_ = findOnPath("xdotool");
        if (xvfb_.empty() || xdotool_.empty()) {
            GTEST_SKIP() << "the real-window check needs Xvfb and xdotool (the xvfb and xdotool "
                            "packages, which scripts/setup installs)";
        }
        display_ = std::make_unique<VirtualDisplay>(xvfb_, ScreenWidth, ScreenHeight);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";

        // The game's working directory: the data files of the repository and a
        // Log.txt and lock file of this test's own.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        workDir_ = fs::path(FLOE_BINARY).parent_path() / "real_window" / test->name();
        fs::remove_all(workDir_);
        fs::create_directories(workDir_);
        for (const char* data : {"Resources", "sound"}) {
            ASSERT_TRUE(fs::exists(sourceDirectory() / data)) << "no data files beside the sources";
            fs::create_directory_symlink(sourceDirectory() / data, workDir_ / data);
        }
    }

    ChildOptions gameOptions(const std::string& outputName = "game-output.txt") const {
        ChildOptions options;
        options.directory = workDir_;
        options.outputFile = workDir_ / outputName;
        // No leak check at the game's exit: on X11, SDL 2.26 leaves libdbus's
        // connection data behind, which would turn exit code 0 into a leak
        // report. The game's own code is leak-checked by the headless tests.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        options.environment = {
            {"DISPLAY", display_->name()},
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"XDG_RUNTIME_DIR", workDir_.string()},
            {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}};
        return options;
    }

    std::unique_ptr<ChildProcess> startGame() {
        return std::make_unique<ChildProcess>(std::vector<std::string>{FLOE_BINARY},
                                              gameOptions());
    }

    // Screenshots until one shows what is expected (at least one, however
    // short the timeout); that one, or the last one taken, is written to
    // <name>.png in the working directory.
    bool waitForScreen(const std::string& name, bool (*expected)(const Screenshot&),
                       std::chrono::seconds timeout = std::chrono::seconds(10)) {
        const auto end = Clock::now() + timeout;
        Screenshot shot;
        bool seen = false;
        for (;;) {
            shot = display_->grab();
            seen = shot.width == ScreenWidth && shot.height == ScreenHeight && expected(shot);
            if (seen || Clock::now() >= end) break;
            std::this_thread::sleep_for(milliseconds(100));
        }
        const fs::path path = workDir_ / (name + ".png");
        if (shot.width > 0 && shot.savePng(path.string())) {
            std::printf("screenshot of the %s: %s\n", name.c_str(), path.c_str());
        }
        return seen;
    }

    void xdotool(const std::string& action, const std::string& key) {
        ChildOptions options;
        options.environment = {{"DISPLAY", display_->name()}};
        EXPECT_EQ(runToEnd({xdotool_, action, key}, options), 0) << action << " " << key;
    }
    // Held across several frames: the game reads what is held once a frame.
    void press(const std::string& key) {
        xdotool("keydown", key);
        std::this_thread::sleep_for(milliseconds(150));
        xdotool("keyup", key);
    }

    // Closes the game's window as a window manager would and expects the game
    // to end with exit code 0 within the limit. The time taken is printed (a
    // quarter of a second on an idle machine); the limit is kept loose so a
    // loaded machine does not fail the test. The window is looked up now:
    // SDL may replace the first one it made while it sets up the renderer.
    void closeAndExpectExitWithin(ChildProcess& game, milliseconds limit) {
        const Window window = display_->findWindow("DxLib");
        ASSERT_NE(window, 0u) << "no window captioned DxLib";
        const auto closed = Clock::now();
        display_->requestClose(window);
        const std::optional<int> code = game.waitForExit(limit);
        const double seconds = std::chrono::duration<double>(Clock::now() - closed).count();
        ASSERT_TRUE(code.has_value()) << "still running " << limit.count()
                                      << " ms after the window was closed";
        std::printf("the game ended %.3f s after the window was closed\n", seconds);
        EXPECT_EQ(*code, 0) << readFile(workDir_ / "game-output.txt");
    }

    std::string xvfb_;
    std::string xdotool_;
    std::unique_ptr<VirtualDisplay> display_;
    fs::path workDir_;
};

TEST_F(RealWindow, TitleTutorialAndMatchShowThenClosingTheWindowEndsTheGame) {
    auto game = startGame();
    ASSERT_TRUE(waitForScreen("title", showsTitle))
        << "the game said:\n" << readFile(workDir_ / "game-output.txt");

    press("Return");
    ASSERT_TRUE(waitForScreen("tutorial", showsTutorial));

    // Player 1 walks up off the ice; the tutorial ends some five seconds
    // after the fall and the match begins.
    xdotool("keydown", "w");
    const bool matchShown = waitForScreen("match", showsMatch, std::chrono::seconds(15));
    xdotool("keyup", "w");
    ASSERT_TRUE(matchShown);

    closeAndExpectExitWithin(*game, milliseconds(3000));
    EXPECT_NE(readFile(workDir_ / "Log.txt").find("Video driver: x11"), std::string::npos);
}

// The title's confirmation sound plays to its end before the tutorial
// starts; closing the window meanwhile ends the game at once. A five-second
// stand-in for the sound shows that the game did not wait for its end.
TEST_F(RealWindow, ClosingTheWindowDuringTheConfirmationSoundEndsTheGameAtOnce) {
    fs::remove(workDir_ / "sound");
    fs::create_directory(workDir_ / "sound");
    writeWav(workDir_ / "sound" / "決定.mp3", 5000);

    auto game = startGame();
    ASSERT_TRUE(waitForScreen("title-before-the-confirmation", showsTitle));
    const auto pressed = Clock::now();
    xdotool("keydown", "Return");
    // Longer than the usual confirmation sound: only the long one holds the
    // title on the screen now.
    std::this_thread::sleep_for(milliseconds(1000));
    ASSERT_TRUE(waitForScreen("title-during-the-confirmation", showsTitle, std::chrono::seconds(0)))
        << "the confirmation sound did not play";
    // Well before the sound's end, some four seconds away.
    closeAndExpectExitWithin(*game, milliseconds(2000));
    xdotool("keyup", "Return");
    EXPECT_LT(Clock::now() - pressed, std::chrono::seconds(4))
        << "the game waited for the sound's end";
}

TEST_F(RealWindow, ASecondCopyEndsWithMinusOneAndTheFirstPlaysOn) {
    auto first = startGame();
    ASSERT_TRUE(waitForScreen("title-of-the-first-copy", showsTitle));

    ChildProcess second({FLOE_BINARY}, gameOptions("second-copy-output.txt"));
    const std::optional<int> code = second.waitForExit(milliseconds(10000));
    ASSERT_TRUE(code.has_value()) << "the second copy did not end";
    EXPECT_EQ(*code, 255) << "exit code -1";
    // The refusal is added to the running copy's log, which keeps its lines.
    const std::string log = readFile(workDir_ / "Log.txt");
    EXPECT_NE(log.find("another copy of the game is running"), std::string::npos) << log;
    EXPECT_NE(log.find("Video driver: x11"), std::string::npos) << log;

    ASSERT_TRUE(first->running());
    press("Return");
    EXPECT_TRUE(waitForScreen("tutorial-of-the-first-copy", showsTutorial));
    closeAndExpectExitWithin(*first, milliseconds(3000));
}

}  // namespace
