// The replay runner as a developer uses it: its binary, a tiny input script,
// the trace on standard output and PNG frames on request.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The replay binary of the same build tree as this test program.
fs::path replayBinary() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "replay";
}

struct ReplayRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output
    std::string text;                // standard output
    std::string errors;              // standard error
};

// Standard error of a run whose data files all load: the log's one line.
const std::string cleanLog = "Headless run: no window, no audio device\n";

// Runs the replay through the shell, so that a case may redirect its input or
// output, with `launcher` (a command that runs the replay in turn) before the
// binary. Standard output and error come back through pipes rather than
// files, so that a launcher limiting the size of every file the run writes
// still lets it report.
ReplayRun runReplay(const std::string& arguments,
                    const std::string& directory = sourceDirectory().string(),
                    const std::string& launcher = "") {
    std::string command = "cd '" + directory + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                          launcher + " '" + replayBinary().string() + "' " + arguments;
    std::string shell = "/bin/sh";
    std::string flag = "-c";
    char* const argv[] = {shell.data(), flag.data(), command.data(), nullptr};
    ReplayRun run;
    int output[2];
    int errors[2];
    if (pipe2(output, O_CLOEXEC) != 0) return run;
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        execve(argv[0], argv, environ);
        _exit(127);
    }
    close(output[1]);
    close(errors[1]);
    // Both pipes are read as they fill, so that neither blocks the run while
    // the other is waited on.
    pollfd ends[2] = {{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}};
    std::string* into[2] = {&run.text, &run.errors};
    for (int open = 2; open > 0;) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = read(ends[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(ends[i].fd);
                ends[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& end : ends)
        if (end.fd >= 0) close(end.fd);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(run.text);
    for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
    return run;
}

// The one line of standard error that the runner itself printed, "" if none.
std::string replayLine(const std::string& errors) {
    std::istringstream stream(errors);
    std::string found;
    for (std::string line; std::getline(stream, line);)
        if (line.rfind("replay: ", 0) == 0) found = found.empty() ? line : "two lines";
    return found;
}

class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() {
        directory = fs::temp_directory_path() / ("replay_test_" + std::to_string(getpid()));
        fs::create_directories(directory);
    }
    ~ReplayTest() override { fs::remove_all(directory); }

    std::string writeScript(const std::string& text, const std::string& name = "script.txt") {
        const fs::path path = directory / name;
        std::ofstream(path) << text;
        return path.string();
    }

    fs::path directory;
};

TEST_F(ReplayTest, SameScriptGivesTheSameTraceAndFrames) {
    ASSERT_TRUE(fs::exists(replayBinary())) << replayBinary();
    const std::string script = writeScript(
        "# player 1 charges while steering right, then dashes\n"
        "0-29 D c\n"
        "30-39 pad2.stick=0,-1000 pad2.buttons=0x10\n");
    const std::string arguments = "--start match --passes 40 --script '" + script +
                                  "' --png 39 --png-dir '" + directory.string() + "'";
    const ReplayRun first = runReplay(arguments);
    const fs::path frame = directory / "pass_00039.png";
    const std::string firstFrame = readFile(frame);
    fs::remove(frame);
    const ReplayRun second = runReplay(arguments);

    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.errors, cleanLog);
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(readFile(frame), firstFrame);
    ASSERT_GE(firstFrame.size(), 8u);
    EXPECT_EQ(firstFrame.substr(1, 3), "PNG");

    ASSERT_EQ(first.lines.size(), 42u);
    EXPECT_EQ(first.lines.front(), R"({"replay":{"start":"match","passes":40}})");
    EXPECT_EQ(first.lines.back(), R"({"end":{"passes":40,"exitCode":0}})");
    // Started straight in the match: the first pass already updated it once.
    EXPECT_NE(first.lines[1].find(R"("pass":0,"state":1,"scene":"match")"), std::string::npos);
    EXPECT_NE(first.lines[1].find(R"("match":{"frame":1,)"), std::string::npos);
    EXPECT_NE(first.lines[1].find(R"("playSound seCharge")"), std::string::npos);
    EXPECT_NE(first.lines[31].find(R"("playSound seWhoosh")"), std::string::npos);
    EXPECT_NE(first.lines[40].find(R"("frame":40,)"), std::string::npos);
}

TEST_F(ReplayTest, QuitInTheScriptEndsTheRunBeforeThatPass) {
    const ReplayRun run = runReplay("--passes 100 --script '" + writeScript("3- quit\n") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_NE(run.lines[1].find(R"("state":0,"scene":"title")"), std::string::npos);
    EXPECT_NE(run.lines[1].find(R"("match":null)"), std::string::npos);
    EXPECT_EQ(run.lines.back(), R"({"end":{"passes":3,"exitCode":0}})");
}

// The README's example command, run as written but with the replay binary of
// this build and a PNG folder of the test's own.
TEST_F(ReplayTest, TheReadmeExampleRunsAsWritten) {
    std::string readme = readFile(sourceDirectory() / "README.md");
    for (size_t at; (at = readme.find("\\\n")) != std::string::npos;) readme.erase(at, 2);
    const std::string program = "build/release/tools/replay ";
    const size_t start = readme.find(program);
    ASSERT_NE(start, std::string::npos) << "no replay example in the README";
    std::string arguments = readme.substr(start + program.size());
    arguments = arguments.substr(0, std::min(arguments.find('\n'), arguments.find(" >")));
    const std::string pngFolder = "--png-dir /tmp";
    const size_t folder = arguments.find(pngFolder);
    ASSERT_NE(folder, std::string::npos) << arguments;
    arguments.replace(folder, pngFolder.size(), "--png-dir '" + directory.string() + "'");

    const ReplayRun run = runReplay(arguments);
    ASSERT_EQ(run.exitCode, 0) << arguments << ": " << run.errors;
    EXPECT_EQ(run.errors, cleanLog);
    // The script's quit, within the passes asked for, ends the run before pass 240.
    EXPECT_EQ(run.lines.back(), R"({"end":{"passes":240,"exitCode":0}})");
    EXPECT_TRUE(fs::exists(directory / "pass_00000.png"));
    EXPECT_TRUE(fs::exists(directory / "pass_00239.png"));
}

TEST_F(ReplayTest, BadCommandLinesAndScriptsAreRefusedWithTheReason) {
    const struct {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--passes 10 --bogus 3", "unknown option --bogus"},
        {"--passes", "missing value after --passes"},
        {"--script '" + writeScript("0-9 D\n5-2 W\n") + "'", "line 2: bad pass range '5-2'"},
    };
    for (const auto& c : cases) {
        const ReplayRun run = runReplay(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.reason), std::string::npos)
            << c.arguments << ": " << run.errors;
        EXPECT_EQ(run.text, "") << c.arguments;
    }
}

// Every run that cannot do all it was asked says so in one line and exits
// non-zero: 2 before the run (bad options or script, an output that cannot be
// made; no trace at all), 1 for a failure while running, which stops the run
// after the pass it happened in.
TEST_F(ReplayTest, EveryFailureIsReportedWithItsExitStatus) {
    const std::string folder = directory.string();
    const std::string file = writeScript("0 D\n");
    const size_t mostBytes = 1024 * 1024;
    // Another user's log in a folder where anyone may make files but only a
    // file's owner may remove it, as in /tmp.
    const fs::path shared = directory / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    std::ofstream(shared / "replay.log") << "old\n";
    const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    fs::permissions(directory, fs::perms::others_exec, fs::perm_options::add);
    const bool nobodyRuns =
        geteuid() == 0 && runReplay("--help", sourceDirectory().string(), asNobody).exitCode == 0;
    // Every file the run writes stays empty: a write to one fails with EFBIG.
    const std::string noFileGrows = R"(sh -c 'ulimit -f 0 && trap "" XFSZ && exec "$0" "$@"')";
    const struct {
        std::string arguments;
        int exitCode;
        std::string line;  // a fragment of standard error's "replay: " line
        std::string launcher = "";
        std::string cannotRun = "";  // why the case cannot run here
    } cases[] = {
        {"--passes 3", 0, ""},
        {"--passes 3 --script /dev/stdin < '" + file + "'", 0, ""},
        {"--passes 3 --script '" + writeScript(std::string(mostBytes, '\n'), "most.txt") + "'", 0,
         ""},
        {"--passes 3 --png 1 --png-dir '" + folder + "' --log '" + folder + "/replay.log'", 0, ""},
        {"--passes 3 --script /tmp", 2, "cannot read /tmp: Is a directory"},
        {"--passes 3 --script /dev/zero", 2, "/dev/zero: longer than 1048576 bytes"},
        {"--passes 3 --script '" + writeScript(std::string(mostBytes + 1, '\n'), "long.txt") + "'",
         2, "long.txt: longer than 1048576 bytes"},
        {"--passes 3 --script ''", 2, "empty value after --script"},
        {"--passes 3 --log ''", 2, "empty value after --log"},
        {"--passes 3 --png 1 --png-dir ''", 2, "empty value after --png-dir"},
        {"--passes 3 --log /proc/nowhere/x.txt", 2,
         "--log /proc/nowhere/x.txt: No such file or directory"},
        {"--passes 3 --log '" + folder + "'", 2, "a directory of that name is in the way"},
        {"--passes 3 --log '" + folder + "/" + std::string(300, 'a') + ".log'", 2,
         ".log: File name too long"},
        {"--passes 3 --log '" + (shared / "replay.log").string() + "'", 2,
         "replay.log: Operation not permitted", asNobody,
         nobodyRuns ? "" : "cannot run the replay as uid 65534 here (needs root and setpriv)"},
        {"--passes 3 --png 1 --png-dir '" + folder + "/none'", 2, "none: no such folder"},
        {"--passes 3 --png 1 --png-dir '" + file + "'", 2, "script.txt: not a folder"},
        // Not writable even for root, whose writes no permission bits stop.
        {"--passes 3 --png 1 --png-dir /proc/self", 2, "/proc/self: folder not writable"},
        {"--passes 3 > /dev/full", 1,
         "cannot write the trace to standard output: No space left on device"},
        {"--passes 3 --log '" + folder + "/full.log'", 1,
         "cannot write the log " + folder + "/full.log: File too large", noFileGrows},
    };
    std::string notRun;
    for (const auto& c : cases) {
        if (!c.cannotRun.empty()) {
            notRun += "\n" + c.arguments + ": " + c.cannotRun;
            continue;
        }
        const ReplayRun run = runReplay(c.arguments, sourceDirectory().string(), c.launcher);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.errors;
        if (c.exitCode == 0) {
            EXPECT_EQ(replayLine(run.errors), "") << c.arguments;
            EXPECT_EQ(run.lines.back(), R"({"end":{"passes":3,"exitCode":0}})") << c.arguments;
            continue;
        }
        EXPECT_NE(replayLine(run.errors).find(c.line), std::string::npos)
            << c.arguments << ": " << run.errors;
        if (c.exitCode == 2) {
            EXPECT_EQ(run.text, "") << c.arguments;
        } else if (!run.lines.empty()) {
            EXPECT_EQ(run.lines.back(), R"({"end":{"passes":1,"exitCode":0}})") << c.arguments;
        }
    }
    EXPECT_TRUE(fs::exists(directory / "pass_00001.png"));
    EXPECT_EQ(readFile(directory / "replay.log"), cleanLog);
    EXPECT_EQ(readFile(shared / "replay.log"), "old\n");
    if (!notRun.empty()) GTEST_SKIP() << "every other case passed; not run:" << notRun;
}

// A trace that cannot be written ends the run at the next pass rather than
// playing on for nothing: the PNG of a later pass is never written.
TEST_F(ReplayTest, AFailedTraceWriteStopsTheRun) {
    const ReplayRun run =
        runReplay("--passes 300 --png 299 --png-dir '" + directory.string() + "' > /dev/full");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_FALSE(fs::exists(directory / "pass_00299.png"));
}

// A number has one sign at most; with a second one a value could overflow
// when negated.
TEST_F(ReplayTest, NumbersWithTwoSignsAreRefused) {
    for (const std::string value :
         {"--5", "0x-10", "--9223372036854775808", "-0x-8000000000000000"}) {
        const ReplayRun run =
            runReplay("--script '" + writeScript("0 pad1.stick=" + value + ",0\n") + "'");
        EXPECT_EQ(run.exitCode, 2) << value << ": " << run.errors;
        EXPECT_NE(run.errors.find("line 1: stick must be"), std::string::npos) << run.errors;
    }
}

TEST_F(ReplayTest, WithoutAnyDataFileTheGameRunsSilentlyAndLogsEachMissingFileOnce) {
    // The title's Return starts the tutorial; the rest of the run plays it.
    const std::string script = writeScript("0-2 RETURN\n");
    const ReplayRun run = runReplay("--passes 200 --script '" + script + "'", directory.string());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("replay: warning: the working directory " +
                              fs::canonical(directory).string() + " has no Resources/"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(run.lines.back(), R"({"end":{"passes":200,"exitCode":0}})");
    EXPECT_NE(run.lines[150].find(R"("state":2,"scene":"tutorial")"), std::string::npos);
    std::istringstream log(run.errors);
    std::vector<std::string> missing;
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Cannot load", 0) == 0) missing.push_back(line);
    EXPECT_FALSE(missing.empty());
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(std::adjacent_find(missing.begin(), missing.end()), missing.end());
}

// A game running in the same folder keeps its Log.txt: the replay's log goes
// to standard error, or to the file --log names, and the trace stays the same.
TEST_F(ReplayTest, TheLogGoesToStandardErrorOrTheNamedFileNeverToLogTxt) {
    std::ofstream(directory / "Log.txt") << "the game's log\n";
    const ReplayRun toError = runReplay("--passes 3", directory.string());
    const fs::path named = directory / "replay.log";
    const ReplayRun toFile =
        runReplay("--passes 3 --log '" + named.string() + "'", directory.string());
    ASSERT_EQ(toError.exitCode, 0) << toError.errors;
    ASSERT_EQ(toFile.exitCode, 0) << toFile.errors;
    EXPECT_NE(toError.errors.find(cleanLog), std::string::npos) << toError.errors;
    EXPECT_EQ(toFile.errors.find("Headless run"), std::string::npos) << toFile.errors;
    EXPECT_EQ(readFile(named).rfind(cleanLog, 0), 0u) << readFile(named);
    EXPECT_EQ(toError.text, toFile.text);
    EXPECT_EQ(readFile(directory / "Log.txt"), "the game's log\n");
}

}  // namespace
