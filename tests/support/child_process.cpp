/*
 * Starts a program with fork and execve, preparing its arguments and merged environment before the
 * fork so that the child only makes system calls before it execs. The child sets its death signal,
 * checks that the parent is still alive, changes directory, redirects its output and maps a passed
 * descriptor to 3, and exits with 127 if any step fails. The parent later polls waitpid and keeps
 * the first status it reaps in exitCode_, so waiting, killing and destruction each reap the
 * process at most once. runToEnd and findOnPath are small helpers built on the same calls.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

// The process's current environment, which environmentFor copies.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with the options' variables set, replaced or taken
// away.
std::vector<std::string> environmentFor(const ChildOptions& options) {
    // The map overwrites a variable that is set twice and sorts the entries by name; entries
    // without '=' are dropped. Unset is applied after environment, so a name that appears in both
    // is removed.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : options.environment) variables[name] = value;
    for (const std::string& name : options.unset) variables.erase(name);
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers point into the strings' own buffers, so texts must outlive the vector and stay
// unchanged; the trailing null ends the list as execve requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A process killed by SIGKILL (9) gives 128 + 9 = 137; a status that is neither an exit nor a
// signal gives -1.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options) {
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a forked copy of a threaded process.
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environmentTexts = environmentFor(options);
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);
    const std::string directory = options.directory.string();
    const std::string output = options.outputFile.string();
    // Taken before the fork: if the parent dies between the fork and prctl, the death signal will
    // never come, and getppid then differs from this pid.
    const pid_t parent = ::getpid();

    pid_ = ::fork();
    if (pid_ == 0) {
        // Ends with the test, even when the test is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
        if (!output.empty()) {
            // O_APPEND makes both streams, and any earlier output, share the end of the file.
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd < 0) ::_exit(127);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        if (options.passedFd >= 0) ::dup2(options.passedFd, 3);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // After a failed fork pid_ stays negative, so started() is false and the wait and kill calls
    // return without doing anything.
    if (pid_ < 0) {
        ADD_FAILURE() << "cannot start " << arguments[0] << ": " << std::strerror(errno);
    }
}

ChildProcess::~ChildProcess() { kill(); }

// A zero timeout makes exactly one non-blocking poll, which also reaps the child if it has exited.
bool ChildProcess::running() { return started() && !waitForExit(std::chrono::milliseconds(0)); }

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    // The cached code is returned without calling waitpid, because a reaped pid must not be waited
    // on again.
    if (exitCode_ || !started()) return exitCode_;
    const auto end = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exitCode_ = exitCodeOf(status);
            return exitCode_;
        }
        if (Clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::optional<int> ChildProcess::waitForExitOrKill(std::chrono::milliseconds timeout) {
    const std::optional<int> code = waitForExit(timeout);
    if (!code) kill();
    return code;
}

void ChildProcess::kill() {
    // The blocking waitpid after SIGKILL reaps the child, so no zombie remains and exitCode_
    // becomes 137.
    if (!started() || exitCode_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exitCode_ = exitCodeOf(status);
}

int runToEnd(const std::vector<std::string>& arguments, const ChildOptions& options) {
    ChildProcess child(arguments, options);
    const std::optional<int> code = child.waitForExitOrKill(std::chrono::seconds(10));
    // A program that could not be started also lands here, since its wait yields no code; either
    // way -1 is returned.
    if (!code) ADD_FAILURE() << arguments[0] << " did not end within ten seconds";
    return code.value_or(-1);
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream directories(path ? path : "");
    // The first executable match in PATH order wins; an empty PATH entry yields "/program".
    for (std::string directory; std::getline(directories, directory, ':');) {
        const std::string candidate = directory + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}
