// A program started by a test in a directory of its choice, with some
// environment variables changed and its output in a file; killed when the
// object goes while it still runs, and when the test's process ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ChildOptions {
    std::filesystem::path directory;  // the working directory; empty: the test's own
    std::vector<std::pair<std::string, std::string>> environment;  // set or replaced
    std::vector<std::string> unset;                                // taken away
    std::filesystem::path outputFile;  // standard output and error; empty: the test's own
    int passedFd = -1;                 // a descriptor the child gets as descriptor 3
};

class ChildProcess {
public:
    // Fails the test (and returns a process that is not running) when the
    // program cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool running();
    // The exit code (128 + the signal's number for a killed process), or
    // nothing when it still runs after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // As waitForExit, but a process still running after the timeout is
    // killed: a hang ends the wait.
    std::optional<int> waitForExitOrKill(std::chrono::milliseconds timeout);
    void kill();

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

// Runs a program to its end (at most ten seconds) and returns its exit code.
int runToEnd(const std::vector<std::string>& arguments, const ChildOptions& options);

// The full path of a program found on PATH, or empty.
std::string findOnPath(const std::string& program);
