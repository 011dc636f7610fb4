// The replay's command line.
#pragma once

#include <set>
#include <string>

struct ReplayOptions {
    bool help = false;
    std::string scriptPath;  // empty: nothing held
    int passes = 600;
    int startState = 0;      // the main loop's state after start-up
    std::set<int> pngPasses;
    std::string pngDirectory = ".";
    std::string logPath;     // empty: the log's lines go to standard error
};

// False, with the reason in `error`, for an unknown option or a bad value.
bool parseReplayOptions(int argc, const char* const* argv, ReplayOptions& options,
                        std::string& error);

// False, with the reason in `error`, where the run could not write its output
// files: the PNG folder (when --png names passes) or the log's folder is
// missing or not writable, or something other than a file has the log's name.
// Checked before the run, so that it fails before playing rather than after.
bool checkOutputPaths(const ReplayOptions& options, std::string& error);

extern const char* const replayUsage;
