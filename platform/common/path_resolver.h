// Turns the game's Windows paths ("Resources\image\time.png") into paths of
// this file system, shared by picture and sound loading.
#pragma once

#include <string>

// Backslashes become slashes and the path is resolved against the working
// directory. Where the exact name is missing, each component is tried
// case-insensitively, then encoded in Shift-JIS (code page 932). Absolute
// paths and paths that leave the working directory are refused. Returns the
// path to open, or an empty string with the reason in *reason.
std::string resolvePath(const std::string& gamePath, std::string* reason);
