// The replay runner: the game on the headless backend, driven by an input
// script, traced pass by pass.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "game/fresh_run.h"
#include "game/main_loop.h"
#include "platform/headless/headless_backend.h"
#include "tools/replay/input_script.h"
#include "tools/replay/json_writer.h"
#include "tools/replay/png_writer.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/trace.h"

namespace {

// The data files are read from the working directory: without Resources/
// every picture and sound is missing and the frames come out empty.
void warnWithoutResources() {
    std::error_code error;
    if (std::filesystem::is_directory("Resources", error)) return;
    const std::filesystem::path here = std::filesystem::current_path(error);
    std::fprintf(stderr,
                 "replay: warning: the working directory %s has no Resources/, so every picture "
                 "and sound is missing; run replay from the folder that holds Resources/\n",
                 here.c_str());
}

const char* startName(int state) {
    return state == StateMatch ? "match" : state == StateTutorial ? "tutorial" : "title";
}

}  // namespace

int main(int argc, char** argv) {
    ReplayOptions options;
    std::string error;
    if (!parseReplayOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "replay: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(replayUsage, stdout);
        std::fputs(inputScriptHelp, stdout);
        return 0;
    }
    InputScript script;
    if (!checkPngDirectory(options, error) ||
        (!options.scriptPath.empty() && !loadInputScript(options.scriptPath, script, error))) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return 2;
    }

    HeadlessBackend backend;
    // Standard output carries the trace, and Log.txt belongs to the game.
    backend.setLogFile(options.logPath.empty() ? std::nullopt
                                               : std::optional<std::string>(options.logPath));
    backend.setInputSource([&script](int pass) { return inputAt(script, pass); });
    backend.setPassLimit(options.passes);
    FreshRun fresh(backend);
    // The kit starts before the trace's first line, so that a log file that
    // cannot be made ends the run with no trace; the game's own start then
    // finds it started. Only the log can fail the headless start.
    if (backend.startKit() != 0) {
        std::fprintf(stderr, "replay: --log %s: %s\n", options.logPath.c_str(),
                     backend.logOpenFailure().c_str());
        return 2;
    }

    warnWithoutResources();

    // The errno of the first failed write of the trace; once it is set, or
    // once a line of the log is lost, the run stops at the next pass, since
    // what it asked for can no longer be whole.
    int outputError = 0;
    const auto output = [&outputError, &backend](const std::string& line) {
        if (outputError != 0 || std::puts(line.c_str()) != EOF) return;
        outputError = errno;
        backend.setPassLimit(0);
    };
    output("{\"replay\":{\"start\":" + jsonString(startName(options.startState)) +
           ",\"passes\":" + std::to_string(options.passes) + "}}");

    int pass = 0;
    bool pngFailed = false;
    LoopHooks hooks;
    hooks.startState = options.startState;
    hooks.onDrawn = [&](int state, const Scenes& scenes) {
        const std::vector<std::string> sounds = describeSoundEvents(backend.soundEvents());
        backend.clearSoundEvents();
        output(traceLine(pass, state, scenes, sounds));
        if (!backend.logWriteFailure().empty()) backend.setPassLimit(0);
        if (options.pngPasses.count(pass)) {
            char name[32];
            std::snprintf(name, sizeof name, "/pass_%05d.png", pass);
            std::string why;
            if (!writeCanvasPng(backend.canvas(), options.pngDirectory + name, why)) {
                std::fprintf(stderr, "replay: %s%s: %s\n", options.pngDirectory.c_str(), name,
                             why.c_str());
                pngFailed = true;
            }
        }
        ++pass;
    };
    const int exitCode = runGame(hooks);
    output("{\"end\":{\"passes\":" + std::to_string(pass) +
           ",\"exitCode\":" + std::to_string(exitCode) + "}}");
    if (outputError == 0 && std::fflush(stdout) == EOF) outputError = errno;
    if (outputError != 0) {
        std::fprintf(stderr, "replay: cannot write the trace to standard output: %s\n",
                     std::strerror(outputError));
        return 1;
    }
    if (!backend.logWriteFailure().empty()) {
        std::fprintf(stderr, "replay: cannot write the log %s: %s\n", options.logPath.c_str(),
                     backend.logWriteFailure().c_str());
        return 1;
    }
    return exitCode == 0 && !pngFailed ? 0 : 1;
}
