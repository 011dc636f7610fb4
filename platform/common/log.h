// The kit's diagnostic log, "Log.txt" in the working directory: replaced and
// written anew at every start; or standard error, for a tool whose standard
// output carries its own results. Lines are also kept in memory for tests.
#pragma once

#include <string>
#include <vector>

namespace kitlog {

// Starts a new log file at path, replacing a regular file of that name and
// nothing else. Each line goes to the file's end in one write, so that lines
// another copy appends meanwhile stay whole. Where the file cannot be made (a
// read-only folder, a directory in the way, a name too long), returns false
// with the reason, and lines go to memory only.
bool openFile(const std::string& path, std::string& reason);
// As openFile, for the game, which plays on without its log: where the file
// cannot be made, standard error says so once.
void open(const std::string& path = "Log.txt");
// Starts a new log whose lines go to standard error, leaving files alone.
void openStandardError();
// Prints one line on standard error and adds it to the end of the log file at
// path, keeping what it holds and leaving the open log alone: a copy of the
// game that may not start must not wipe the log of the copy that runs. Only
// an existing regular file gets the line: no link is followed, no file
// created, and a FIFO of that name is passed over without waiting.
void appendWarning(const std::string& text, const std::string& path = "Log.txt");
void close();
void line(const std::string& text);
// Why the log file lost a line since it was opened (the first failed write,
// or a failed close), or "" while every line reached it. Lines after a failed
// one are still tried.
const std::string& writeFailure();
// A line the user must see, such as why the game cannot start: written to the
// log and to standard error.
void warn(const std::string& text);
// One line for a file that failed to load: what it held (picture, tile
// strip, sound, music), the game's path with forward slashes, and why.
void loadFailed(const std::string& what, const char* gamePath, const std::string& reason);
// Every line written since the last open() or clearMemory().
const std::vector<std::string>& lines();
void clearMemory();

}  // namespace kitlog
