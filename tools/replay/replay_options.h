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

// False, with the reason in `error`, for an unknown option or a bad or empty
// value.
bool parseReplayOptions(int argc, const char* const* argv, ReplayOptions& options,
                        std::string& error);

// False, with the reason in `error`, where --png names passes and the PNG
// folder is missing or not writable. Checked before the run, so that it fails
// before playing rather than after. The log file is checked by making it.
bool checkPngDirectory(const ReplayOptions& options, std::string& error);

extern const char* const replayUsage;
