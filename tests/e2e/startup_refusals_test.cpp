// The built game started where it cannot start as usual: with no display, a
// display that cannot be opened, while another copy runs (whatever Log.txt
// is), with no or little data where it starts, with Log.txt not writable.
// Each says so on standard error or in Log.txt, ends with exit code -1 within
// ten seconds or plays on, and leaves no lock behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/common/log.h"
#include "platform/sdl/instance_lock.h"
#include "tests/support/child_process.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A refused start that has not ended by then hangs; it ends in about 0.2 s.
constexpr std::chrono::seconds HangsAfter(10);

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

enum class Surroundings {
    NoDisplay,
    AnotherCopyRunning,
    AnotherCopyLogIsALink,
    AnotherCopyLogIsAFifo,
    AnotherCopyNoLog,
    NoDataFolder,
    EmptySoundFolder,      // the program's folder has the data
    EmptyResourcesFolder,  // likewise
    HalfFilledResources,   // the pictures of Resources/image alone
    SoundsOnly,            // every sound and music file, no picture
    HalfThePictures,       // every file but half of those in Resources/image
    LogNotWritable,
    DisplayWithoutServer,
    X11WithoutDisplay
};

bool anotherCopyRuns(Surroundings s) {
    return s == Surroundings::AnotherCopyRunning || s == Surroundings::AnotherCopyLogIsALink ||
           s == Surroundings::AnotherCopyLogIsAFifo || s == Surroundings::AnotherCopyNoLog;
}

struct StartCase {
    const char* name;
    Surroundings surroundings;
    std::optional<int> exitCode;    // nothing: the game plays on
    const char* errorLine;          // the start of the line on standard error; null: none
    const char* logLine = nullptr;  // a line that Log.txt holds, where none is on standard error
};

const StartCase startCases[] = {
    {"no-display", Surroundings::NoDisplay, 255,
     "Cannot start: there is no display to open a window on"},
    {"another-copy", Surroundings::AnotherCopyRunning, 255,
     "Cannot start: another copy of the game is running"},
    {"another-copy-log-link", Surroundings::AnotherCopyLogIsALink, 255,
     "Cannot start: another copy of the game is running"},
    {"another-copy-log-fifo", Surroundings::AnotherCopyLogIsAFifo, 255,
     "Cannot start: another copy of the game is running"},
    {"another-copy-no-log", Surroundings::AnotherCopyNoLog, 255,
     "Cannot start: another copy of the game is running"},
    {"no-data", Surroundings::NoDataFolder, std::nullopt,
     "No game data: neither the working directory ("},
    {"empty-sound", Surroundings::EmptySoundFolder, std::nullopt, nullptr,
     "Data files at start-up: "},
    {"empty-resources", Surroundings::EmptyResourcesFolder, std::nullopt, nullptr,
     "Data files at start-up: "},
    {"half-filled", Surroundings::HalfFilledResources, std::nullopt, "Game data incomplete: "},
    {"sounds-only", Surroundings::SoundsOnly, std::nullopt, "Game data incomplete: "},
    {"half-the-pictures", Surroundings::HalfThePictures, std::nullopt, "Game data incomplete: "},
    {"log-not-writable", Surroundings::LogNotWritable, std::nullopt,
     "Cannot write Log.txt (a directory of that name is in the way): playing on without it"},
    {"display-without-server", Surroundings::DisplayWithoutServer, 255,
     "Cannot start: the display \":199\" named by DISPLAY could not be opened"},
    {"x11-without-display", Surroundings::X11WithoutDisplay, 255,
     "Cannot start: SDL_VIDEODRIVER asks for X11 (\"x11\") but DISPLAY is not set"},
};

// Links folder/name to the repository's data file or folder of that name.
void linkData(const fs::path& folder, const fs::path& name) {
    fs::create_directories((folder / name).parent_path());
    fs::create_symlink(sourceDirectory() / name, folder / name);
}

// The game runs from a link to the built program in a folder of its own
// (bin/, without data unless the case puts it there), in a working directory
// (run/) with the repository's data files unless the case takes them away;
// its lock file is the case's.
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
        const bool emptyHere = c.surroundings == Surroundings::EmptySoundFolder ||
                               c.surroundings == Surroundings::EmptyResourcesFolder;
        const bool dataInPart = c.surroundings == Surroundings::NoDataFolder ||
                                c.surroundings == Surroundings::HalfFilledResources ||
                                c.surroundings == Surroundings::SoundsOnly ||
                                c.surroundings == Surroundings::HalfThePictures;
        if (!dataInPart) {
            for (const char* data : {"Resources", "sound"}) linkData(emptyHere ? bin : run, data);
        }
        if (c.surroundings == Surroundings::EmptySoundFolder) fs::create_directory(run / "sound");
        if (c.surroundings == Surroundings::EmptyResourcesFolder)
            fs::create_directory(run / "resources");
        if (c.surroundings == Surroundings::HalfFilledResources) {
            fs::create_directory(run / "Resources");
            fs::copy(sourceDirectory() / "Resources/image", run / "Resources/image");
        }
        if (c.surroundings == Surroundings::SoundsOnly) {
            for (const char* data :
                 {"Resources/sound", "Resources/music", "Resources/voice", "sound"})
                linkData(run, data);
        }
        if (c.surroundings == Surroundings::HalfThePictures) {
            for (const char* data : {"Resources/anim", "Resources/fog", "Resources/sound",
                                     "Resources/music", "Resources/voice", "sound"})
                linkData(run, data);
            std::vector<fs::path> pictures;
            for (const auto& entry : fs::directory_iterator(sourceDirectory() / "Resources/image"))
                pictures.push_back(entry.path().filename());
            std::sort(pictures.begin(), pictures.end());
            for (size_t i = 0; i < pictures.size(); i += 2)
                linkData(run, fs::path("Resources/image") / pictures[i]);
        }

        const fs::path lockPath = base / "floe.lock";
        InstanceLock otherCopy;
        std::string reason;
        if (anotherCopyRuns(c.surroundings)) {
            ASSERT_TRUE(otherCopy.acquire(lockPath.string(), &reason)) << reason;
        }
        // The running copy's log as the game keeps it, in this process.
        if (c.surroundings == Surroundings::AnotherCopyRunning) {
            kitlog::open((run / "Log.txt").string());
            kitlog::line("the running copy's log");
        }
        const fs::path linkTarget = base / "not-a-log.txt";
        if (c.surroundings == Surroundings::AnotherCopyLogIsALink) {
            std::ofstream(linkTarget) << "not the game's log\n";
            fs::create_symlink(linkTarget, run / "Log.txt");
        }
        // With a reader at its other end, a FIFO opens for writing at once:
        // only the check for a regular file keeps the line out of it.
        int fifoReader = -1;
        if (c.surroundings == Surroundings::AnotherCopyLogIsAFifo) {
            ASSERT_EQ(mkfifo((run / "Log.txt").c_str(), 0600), 0) << std::strerror(errno);
            fifoReader = ::open((run / "Log.txt").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(fifoReader, 0) << std::strerror(errno);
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
        } else if (c.surroundings == Surroundings::DisplayWithoutServer) {
            options.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
            options.environment.emplace_back("DISPLAY", ":199");
        } else if (c.surroundings == Surroundings::X11WithoutDisplay) {
            options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
            options.environment.emplace_back("SDL_VIDEODRIVER", "x11");
        } else {
            options.environment.emplace_back("SDL_VIDEODRIVER", "dummy");
        }

        const auto started = Clock::now();
        ChildProcess game({program.string()}, options);
        if (c.exitCode) {
            const std::optional<int> code = game.waitForExitOrKill(HangsAfter);
            if (!code) {
                ADD_FAILURE() << "hung: still running " << HangsAfter.count()
                              << " s after its start, killed";
                std::printf("%s: hung, killed after %d s\n", c.name,
                            static_cast<int>(HangsAfter.count()));
                if (fifoReader >= 0) ::close(fifoReader);
                otherCopy.release();
                continue;
            }
            EXPECT_EQ(*code, *c.exitCode);
            std::printf("%s: ended %.3f s after its start\n", c.name,
                        std::chrono::duration<double>(Clock::now() - started).count());
        } else {
            // Standard error's line, or where there is none, the log's.
            const fs::path watched = c.errorLine ? options.outputFile : run / "Log.txt";
            const char* awaited = c.errorLine ? c.errorLine : c.logLine;
            const auto end = Clock::now() + milliseconds(10000);
            while (readFile(watched).find(awaited) == std::string::npos && Clock::now() < end) {
                std::this_thread::sleep_for(milliseconds(50));
            }
            EXPECT_FALSE(game.waitForExit(milliseconds(1000)).has_value()) << "ended; it plays on";
            game.kill();
        }

        const std::string output = readFile(options.outputFile);
        if (c.errorLine) {
            EXPECT_EQ(occurrences(output, c.errorLine), 1) << output;
        }
        switch (c.surroundings) {
        case Surroundings::AnotherCopyRunning:
            // The refusal is added to the running copy's log, which stays whole,
            // and the running copy's next line goes after it.
            kitlog::line("the running copy's next line");
            kitlog::close();
            EXPECT_EQ(readFile(run / "Log.txt"), "the running copy's log\n" +
                                                     output.substr(output.find(c.errorLine)) +
                                                     "the running copy's next line\n");
            break;
        case Surroundings::AnotherCopyLogIsALink:
            EXPECT_TRUE(fs::is_symlink(run / "Log.txt"));
            EXPECT_EQ(readFile(linkTarget), "not the game's log\n") << "the link was followed";
            break;
        case Surroundings::AnotherCopyLogIsAFifo: {
            EXPECT_TRUE(fs::is_fifo(run / "Log.txt"));
            char received[256];
            const ssize_t got = ::read(fifoReader, received, sizeof received);
            EXPECT_LE(got, 0) << "the refusal went into the FIFO";
            break;
        }
        case Surroundings::AnotherCopyNoLog:
            EXPECT_FALSE(fs::exists(fs::symlink_status(run / "Log.txt"))) << "a log was created";
            break;
        case Surroundings::EmptySoundFolder:
        case Surroundings::EmptyResourcesFolder: {
            const std::string log = readFile(run / "Log.txt");
            EXPECT_NE(log.find("Data folder: " + bin.string() + ", the program's folder"),
                      std::string::npos)
                << log;
            EXPECT_EQ(log.find("Cannot load"), std::string::npos) << log;
            break;
        }
        case Surroundings::HalfFilledResources:
        case Surroundings::SoundsOnly:
        case Surroundings::HalfThePictures: {
            const std::string log = readFile(run / "Log.txt");
            // The counts given are those of the files and pictures the log
            // names as missing; with sounds only, no picture is there.
            const size_t said = output.find(c.errorLine);
            if (said == std::string::npos) break;  // failed above
            const std::string counted = output.substr(said + std::strlen(c.errorLine));
            EXPECT_EQ(std::atoi(counted.c_str()), occurrences(log, "\": no such file")) << output;
            const std::string pictures =
                std::to_string(occurrences(log, "Cannot load picture \"") +
                               occurrences(log, "Cannot load tile strip \""));
            const std::string among = "(among them " + pictures + " of the " +
                                      (c.surroundings == Surroundings::SoundsOnly ? pictures : "");
            EXPECT_NE(counted.find(among), std::string::npos) << output;
            EXPECT_NE(output.find("missing from " + run.string() + " "), std::string::npos)
                << output;
            break;
        }
        case Surroundings::NoDataFolder:
            EXPECT_NE(output.find(run.string()), std::string::npos) << output;
            EXPECT_NE(output.find(bin.string()), std::string::npos) << output;
            EXPECT_NE(output.find("scripts/run"), std::string::npos) << output;
            break;
        case Surroundings::LogNotWritable:
            EXPECT_TRUE(fs::is_directory(run / "Log.txt")) << "the directory stays";
            break;
        case Surroundings::NoDisplay:
        case Surroundings::DisplayWithoutServer:
        case Surroundings::X11WithoutDisplay:
            EXPECT_NE(readFile(run / "Log.txt").find(c.errorLine), std::string::npos);
            break;
        }
        if (fifoReader >= 0) ::close(fifoReader);
        otherCopy.release();
        InstanceLock next;
        EXPECT_TRUE(next.acquire(lockPath.string(), &reason))
            << "a lock left behind: " << reason;
    }
}

}  // namespace
