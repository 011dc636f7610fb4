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
// directory. Starts a new count of the paths resolved.
void setDataFolder(const std::filesystem::path& folder);

// The paths resolvePath was asked for since the data folder was last set, and
// how many of them it found no file for; the same for the pictures (PNG
// files) among them.
struct ResolveCount {
    int asked = 0;
    int missing = 0;
    int picturesAsked = 0;
    int picturesMissing = 0;
};
ResolveCount resolveCount();

// How much of the game's kind of data folder holds: the regular PNG, MP3 and
// WAV files under its Resources/ and sound/ folders (found as resolvePath
// finds them, in any case), two folders down at most. A link to either
// folder is followed, links to folders inside them are not.
int countGameData(const std::filesystem::path& folder);

// A game path as people read it on this system, with forward slashes.
std::string forwardSlashes(std::string path);
