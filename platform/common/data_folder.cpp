#include "platform/common/data_folder.h"

#include <system_error>

#include "platform/common/log.h"
#include "platform/common/path_resolver.h"

namespace fs = std::filesystem;

void chooseDataFolder(const fs::path& programFolder) {
    setDataFolder({});
    if (holdsGameData(".")) return;
    std::error_code error;
    const std::string workingDir = fs::current_path(error).string();
    if (!programFolder.empty() && holdsGameData(programFolder)) {
        setDataFolder(programFolder);
        kitlog::line("Data folder: " + programFolder.string() +
                     ", the program's folder (the working directory " + workingDir +
                     " holds no Resources/ or sound/)");
        return;
    }
    kitlog::warn("No game data: neither the working directory (" + workingDir +
                 ") nor the program's folder (" + programFolder.string() +
                 ") holds Resources/ or sound/. Start the game with scripts/run, or from the "
                 "folder that holds Resources/. Playing on without pictures and sounds.");
}
