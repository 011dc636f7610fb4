/*
 * Picks the folder game data is read from by counting data files in the working directory and in
 * the program's folder, and later logs how many files asked for were found there. chooseDataFolder
 * keeps its choice in a file-level optional; reportDataFiles logs about it once and clears it, so
 * a second call without a new choice logs nothing. The report's figures come from resolveCount.
 */
#include "platform/common/data_folder.h"

#include <optional>
#include <string>
#include <system_error>

#include "platform/common/log.h"
#include "platform/common/path_resolver.h"

namespace fs = std::filesystem;

namespace {

// The folder chosen by the last chooseDataFolder, until reportDataFiles has
// spoken of it.
struct Chosen {
    std::string folder;
    bool holdsData = false;
};
std::optional<Chosen> unreported;

}  // namespace

void chooseDataFolder(const fs::path& programFolder) {
    setDataFolder({});
    std::error_code error;
    // With an error code, a failing current_path yields an empty path instead of throwing.
    const std::string workingDir = fs::current_path(error).string();
    const int here = countGameData(".");
    const int there = programFolder.empty() ? 0 : countGameData(programFolder);
    // Strictly more: on a tie, including 0 against 0, the working directory is kept.
    if (there > here) {
        setDataFolder(programFolder);
        unreported = Chosen{programFolder.string(), true};
        kitlog::line("Data folder: " + programFolder.string() + ", the program's folder, with " +
                     std::to_string(there) + " data files (the working directory " + workingDir +
                     " holds " + std::to_string(here) + ")");
        return;
    }
    // holdsData false means the warning below has already spoken, so the report gives only the
    // plain count line.
    unreported = Chosen{workingDir, here > 0};
    // With data in the working directory nothing is logged now; reportDataFiles speaks of it
    // later.
    if (here > 0) return;
    kitlog::warn("No game data: neither the working directory (" + workingDir +
                 ") nor the program's folder (" + programFolder.string() +
                 ") holds PNG, MP3 or WAV files under Resources/ or sound/. Start the game with "
                 "scripts/run, or from the folder that holds Resources/. Playing on without "
                 "pictures and sounds.");
}

void reportDataFiles() {
    if (!unreported) return;
    const Chosen chosen = *unreported;
    // Cleared so each choice is reported only once.
    unreported.reset();
    const ResolveCount count = resolveCount();
    const std::string found = std::to_string(count.asked - count.missing);
    const std::string asked = std::to_string(count.asked);
    // A missing picture leaves the screen black where it should show, so
    // even one is said; missing sounds only where they are most of the files.
    const bool incomplete = count.picturesMissing > 0 || count.missing * 2 > count.asked;
    if (!chosen.holdsData || !incomplete) {
        kitlog::line("Data files at start-up: " + found + " of " + asked + " found in " +
                     chosen.folder);
        return;
    }
    // Grows to name the missing pictures first when there are any.
    std::string which = "the log names each";
    if (count.picturesMissing > 0) {
        which = "among them " + std::to_string(count.picturesMissing) + " of the " +
                std::to_string(count.picturesAsked) + " pictures; " + which;
    }
    kitlog::warn("Game data incomplete: " + std::to_string(count.missing) + " of the " + asked +
                 " files the game loads at start-up are missing from " + chosen.folder + " (" +
                 which +
                 "). Start the game from the folder that holds all of Resources/ and "
                 "sound/. Playing on without them.");
}
