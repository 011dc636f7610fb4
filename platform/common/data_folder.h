// Where the game's data files are read from. A program started from a file
// manager or a shortcut runs in some other working directory; its data lies
// beside the program.
#pragma once

#include <filesystem>

// Points the path resolver at the working directory when it holds Resources/
// or sound/, else at programFolder when that does. Where neither does, the
// log and standard error say so once and the working directory stays.
void chooseDataFolder(const std::filesystem::path& programFolder);
