// The kit's diagnostic log, "Log.txt" in the working directory: deleted and
// written anew at every start. Lines are also kept in memory for tests.
#pragma once

#include <string>
#include <vector>

namespace kitlog {

// Starts a new log file at path (the old one is replaced). Until then lines
// are only kept in memory.
void open(const std::string& path = "Log.txt");
// Adds one line to the end of the log file at path, keeping what it holds
// and leaving the open log alone: a copy of the game that may not start must
// not wipe the log of the copy that runs.
void appendLine(const std::string& text, const std::string& path = "Log.txt");
void close();
void line(const std::string& text);
// Every line written since the last open() or clearMemory().
const std::vector<std::string>& lines();
void clearMemory();

}  // namespace kitlog
