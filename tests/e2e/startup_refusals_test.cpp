// The built game started where it cannot start as usual: with no display,
// while another copy runs, with no data folder, with Log.txt not writable.
// Each says so on standard error, ends with exit code -1 or plays on, and
// leaves no lock behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/sdl/instance_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

enum class Surroundings { NoDisplay, AnotherCopyRunning, NoDataFolder, LogNotWritable };

struct StartCase {
    const char* name;
    Surroundings surroundings;
    std::optional<int> exitCode;  // nothing: the game plays on
    const char* errorLine;        // the start of the line on standard error
};

const StartCase startCases[] = {
    {"no-display", Surroundings::NoDisplay, 255,
     "Cannot start: there is no display to open a window on"},
    {"another-copy", Surroundings::AnotherCopyRunning, 255,
     "Cannot start: another copy of the game is running"},
    {"no-data", Surroundings::NoDataFolder, std::nullopt,
     "No game data: neither the working directory ("},
    {"log-not-writable", Surroundings::LogNotWritable, std::nullopt,
     "Cannot write Log.txt (a directory of that name is in the way): playing on without it"},
};

// The game runs from a link to the built program in a folder of its own
// (bin/, without data), in a working directory (run/) with the repository's
// data files unless the case takes them away; its lock file is the case's.
TEST(StartUp, EveryStartThatCannotGoOnAsUsualSaysWhyOnStandardError) {
    for (const StartCase& c : startCases) {
        SCOPED_TRACE(c.name);
        const fs::path base = fs::path(FLOE_BINARY).parent_path() / "startup" / c.name;
        const fs::path bin = base / "bin";
        const fs::path run = base / "run";
        fs::remove_all(base);
        fs::create_directories(bin);
        fs::create_directories(run);
        const fs::path program = bin / "floe";
        std::error_code linked;
        fs::create_hard_link(FLOE_BINARY, program, linked);
        if (linked) fs::copy_file(FLOE_BINARY, program);
        if (c.surroundings != Surroundings::NoDataFolder) {
            for (const char* data : {"Resources", "sound"})
                fs::create_directory_symlink(sourceDirectory() / data, run / data);
        }

        const fs::path lockPath = base / "floe.lock";
        InstanceLock otherCopy;
        std::string reason;
        if (c.surroundings == Surroundings::AnotherCopyRunning) {
            ASSERT_TRUE(otherCopy.acquire(lockPath.string(), &reason)) << reason;
            std::ofstream(run / "Log.txt") << "the running copy's log\n";
        }
        if (c.surroundings == Surroundings::LogNotWritable) fs::create_directory(run / "Log.txt");

        ChildOptions options;
        options.directory = run;
        options.outputFile = base / "output.txt";
        // No leak check at the game's exit: SDL's video drivers leave their
        // libraries' data behind; the kit's own code is leak-checked in the
        // test processes.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        options.environment = {
            {"SDL_AUDIODRIVER", "dummy"},
            {"XDG_RUNTIME_DIR", base.string()},
            {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}};
        if (c.surroundings == Surroundings::NoDisplay) {
            options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        } else {
            options.environment.emplace_back("SDL_VIDEODRIVER", "dummy");
        }

        const auto started = Clock::now();
        ChildProcess game({program.string()}, options);
        if (c.exitCode) {
            const std::optional<int> code = game.waitForExit(milliseconds(10000));
            ASSERT_TRUE(code.has_value()) << "still running";
            EXPECT_EQ(*code, *c.exitCode);
            std::printf("%s: ended %.3f s after its start\n", c.name,
                        std::chrono::duration<double>(Clock::now() - started).count());
        } else {
            const auto end = Clock::now() + milliseconds(10000);
            while (readFile(options.outputFile).find(c.errorLine) == std::string::npos &&
                   Clock::now() < end) {
                std::this_thread::sleep_for(milliseconds(50));
            }
            EXPECT_FALSE(game.waitForExit(milliseconds(1000)).has_value()) << "ended; it plays on";
            game.kill();
        }

        const std::string output = readFile(options.outputFile);
        EXPECT_EQ(occurrences(output, c.errorLine), 1) << output;
        switch (c.surroundings) {
        case Surroundings::AnotherCopyRunning:
            // The refusal is added to the running copy's log, which stays whole.
            EXPECT_EQ(readFile(run / "Log.txt"),
                      "the running copy's log\n" + output.substr(output.find(c.errorLine)));
            otherCopy.release();
            break;
        case Surroundings::NoDataFolder:
            EXPECT_NE(output.find(run.string()), std::string::npos) << output;
            EXPECT_NE(output.find(bin.string()), std::string::npos) << output;
            EXPECT_NE(output.find("scripts/run"), std::string::npos) << output;
            break;
        case Surroundings::LogNotWritable:
            EXPECT_TRUE(fs::is_directory(run / "Log.txt")) << "the directory stays";
            break;
        case Surroundings::NoDisplay:
            EXPECT_NE(readFile(run / "Log.txt").find(c.errorLine), std::string::npos);
            break;
        }
        InstanceLock next;
        EXPECT_TRUE(next.acquire(lockPath.string(), &reason)) << "a lock left behind: " << reason;
    }
}

}  // namespace
