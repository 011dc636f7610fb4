// Where the game's data files are read from. A program started from a file
// manager or a shortcut runs in some other working directory; its data lies
// beside the program.
#pragma once

#include <filesystem>

// Points the path resolver at whichever of the working directory and
// programFolder holds more of the game's data files, the working directory
// on a tie. Where neither holds any, the log and standard error say so once
// and the working directory stays.
void chooseDataFolder(const std::filesystem::path& programFolder);

// Once after each chooseDataFolder, when the game has made its start-up
// loads: logs how many of the files asked for were found in the folder
// chosen. Where any picture or most of the files were missing from a folder
// that held data, one line on standard error says so too, with the count of
// the pictures among them.
void reportDataFiles();
