// Turns the game's Windows paths ("Resources\image\time.png") into paths of
// this file system, shared by picture and sound loading.
#pragma once

#include <filesystem>
#include <string>

// Backslashes become slashes and the path is resolved in the data folder.
// Where the exact name is missing, each component is tried
// case-insensitively, then encoded in Shift-JIS (code page 932). Absolute
// paths and paths that leave the data folder are refused. Returns the path to
// open, or an empty string with the reason in *reason.
std::string resolvePath(const std::string& gamePath, std::string* reason);

// The folder that resolvePath works in; empty (the start): the working
// directory.
void setDataFolder(const std::filesystem::path& folder);

// Whether folder holds the game's data: a Resources/ or sound/ folder, named
// in any case.
bool holdsGameData(const std::filesystem::path& folder);

// A game path as people read it on this system, with forward slashes.
std::string forwardSlashes(std::string path);
