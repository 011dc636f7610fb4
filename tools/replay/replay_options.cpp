/*
 * Turns the replay's command line into a ReplayOptions and checks, before any pass runs, that a
 * PNG folder can take files. Arguments are read left to right. --help or -h sets a flag and
 * parsing goes on, while each other known name takes the next argument as its value. The first
 * unknown name, missing value or bad value stops parsing with a message in error. A repeated
 * option overwrites its earlier value, except --png, whose passes accumulate in the set.
 */
#include "tools/replay/replay_options.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "game/main_loop.h"

const char* const replayUsage =
    "Usage: replay [options]\n"
    "Runs the game on the headless backend (no window, no audio device) from the\n"
    "working directory, which must hold Resources/, and prints one JSON line per\n"
    "pass of the main loop to standard output.\n"
    "\n"
    "Options:\n"
    "  --script FILE     input script (below); without one nothing is held\n"
    "  --passes N        passes to run (default 600, one pass = one frame)\n"
    "  --start STATE     title (default), tutorial or match: the state the loop\n"
    "                    enters after start-up, for testing; a run that does not\n"
    "                    start on the title says so in its first line\n"
    "  --png LIST        passes to save as PNG, e.g. 0,10,100-120\n"
    "  --png-dir DIR     folder for the PNG files (default .), named pass_00010.png\n"
    "  --log FILE        write the game's log (drivers, files that failed to load)\n"
    "                    to FILE, replacing a regular file of that name; without\n"
    "                    it the log's lines go to standard error. Log.txt is\n"
    "                    never written, so a game running in the same folder\n"
    "                    keeps its own\n"
    "  --help            this text\n"
    "\n"
    "Output: a first line {\"replay\":{\"start\":...,\"passes\":...}}; then per pass\n"
    "{\"pass\",\"state\" (0 title, 1 match, 2 tutorial),\"scene\",\"random\":{state,\n"
    "draws},\"match\" (the match on show, or null on the title): frame, cleared,\n"
    "playerDied, endDelay, endCounter, field {frame, radius, enemyCount, shakeX},\n"
    "camera {x, y}, actors [kind, x, y, vx, vy, ax, ay, friction, health, charge,\n"
    "angle, tile, age, dying, deathCounter, alive, launchTimer, launcher (slot or\n"
    "null), onIce], particles [kind, x, y, scale, alpha, framesLeft]; \"sounds\": the\n"
    "sound operations of the pass by sound-table name or file path}. Floats read\n"
    "back exactly (%.9g). A last line {\"end\":{\"passes\",\"exitCode\"}}.\n"
    "The first pass also lists the sounds started during start-up.\n"
    "\n"
    "Exit status: 0 for a whole run; 2, before the run and with no trace, for a\n"
    "bad or empty option value, a bad script, a --png-dir folder that cannot be\n"
    "written or a --log file that cannot be made; 1 where the trace, the log or a\n"
    "PNG file cannot be written. A run whose trace or log cannot be written stops\n"
    "at the next pass; one whose PNG file cannot be written plays on. Each\n"
    "failure prints one line beginning \"replay: \" on standard error.\n"
    "\n";

namespace {

enum class ValueOption { Script, Passes, Start, Png, PngDirectory, Log };

// The options that take a value; any other name but --help is unknown.
std::optional<ValueOption> valueOption(std::string_view name) {
    // Only exact matches are found, so an abbreviation such as --pass or a form like --passes=10
    // is rejected as unknown.
    static constexpr std::pair<std::string_view, ValueOption> names[] = {
        {"--script", ValueOption::Script},        {"--passes", ValueOption::Passes},
        {"--start", ValueOption::Start},          {"--png", ValueOption::Png},
        {"--png-dir", ValueOption::PngDirectory}, {"--log", ValueOption::Log}};
    for (const auto& [known, option] : names)
        if (name == known) return option;
    return std::nullopt;
}

// Accepts only a whole string of decimal digits, with an optional leading minus, that fits in int,
// and then refuses negatives. "12" passes, while "12x", "" and "99999999999" fail. On "-3", value
// is left at -3 even though false is returned.
bool parseCount(std::string_view text, int& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && value >= 0;
}

// "0,10,100-120": single passes and inclusive ranges.
bool parsePassList(std::string_view text, std::set<int>& passes) {
    while (!text.empty()) {
        // Take the text up to the next comma; without one, the item is the rest and text becomes
        // empty, which ends the loop. An empty item, as in "1,,2", fails to parse, but a single
        // trailing comma in "1," leaves text empty and is accepted.
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Any dash marks a range. Since counts cannot be negative, "-5" splits into an empty first
        // bound and fails.
        const size_t dash = item.find('-');
        int first = 0;
        int last = 0;
        if (dash == std::string_view::npos) {
            if (!parseCount(item, first)) return false;
            last = first;
        } else if (!parseCount(item.substr(0, dash), first) ||
                   !parseCount(item.substr(dash + 1), last) || last < first ||
                   last - first > 1000000) {
            return false;
        }
        // Duplicates across items collapse in the set, so "5,3-6" yields 3, 4, 5, 6.
        for (int pass = first; pass <= last; ++pass) passes.insert(pass);
    }
    return true;
}

// Why no file can be created in the folder, or "" where one can.
std::string unwritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // Any failure of status, not only a missing path, leaves a status that exists rejects, so that
    // case is also reported as no such folder.
    if (!std::filesystem::exists(status)) return "no such folder";
    if (!std::filesystem::is_directory(status)) return "not a folder";
    // access checks with the real user and group ids. Write permission creates files and search
    // permission reaches them, so both are required.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("folder not writable (") + std::strerror(errno) + ")";
    return "";
}

}  // namespace

bool parseReplayOptions(int argc, const char* const* argv, ReplayOptions& options,
                        std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        // Help does not stop parsing, so an error later on the line still fails, and the caller
        // checks that before it shows help.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        const std::optional<ValueOption> option = valueOption(name);
        if (!option) {
            error = "unknown option " + std::string(name);
            return false;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(name);
            return false;
        }
        // The value is taken even when it starts with dashes, so "--script --passes" makes
        // --passes the script path.
        const std::string_view value = argv[++i];
        // An empty value is most likely a variable that was never set: taken
        // as it stands it would quietly replay without input or log.
        if (value.empty()) {
            error = "empty value after " + std::string(name);
            return false;
        }
        switch (*option) {
        case ValueOption::Script:
            options.scriptPath = value;
            break;
        case ValueOption::Passes:
            if (!parseCount(value, options.passes)) {
                error = "--passes needs a whole number";
                return false;
            }
            break;
        case ValueOption::Start:
            if (value == "title") {
                options.startState = StateTitle;
            } else if (value == "match") {
                options.startState = StateMatch;
            } else if (value == "tutorial") {
                options.startState = StateTutorial;
            } else {
                error = "--start takes title, tutorial or match";
                return false;
            }
            break;
        case ValueOption::Png:
            if (!parsePassList(value, options.pngPasses)) {
                error = "--png takes passes such as 0,10,100-120";
                return false;
            }
            break;
        case ValueOption::PngDirectory:
            options.pngDirectory = value;
            break;
        case ValueOption::Log:
            options.logPath = value;
            break;
        }
    }
    return true;
}

// Only a run that saves PNGs needs the folder, so an unusable --png-dir without --png passes the
// check.
bool checkPngDirectory(const ReplayOptions& options, std::string& error) {
    if (options.pngPasses.empty()) return true;
    const std::string why = unwritableFolder(options.pngDirectory);
    if (!why.empty()) error = "--png-dir " + options.pngDirectory + ": " + why;
    return why.empty();
}
