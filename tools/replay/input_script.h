// The replay's input script: which keys and joypad values are held over which
// passes of the main loop. The text format is described in `inputScriptHelp`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_backend.h"

struct ScriptLine {
    int firstPass = 0;
    int lastPass = -1;  // -1: to the end of the run
    InputState held;    // keys, pad buttons and quit added over the range
    bool setsStick[2] = {false, false};
};

struct InputScript {
    std::vector<ScriptLine> lines;
};

// Parses a whole script. On failure returns false and says why in `error`
// ("line 3: unknown key 'Q1'"); `script` is then left as it was.
bool parseInputScript(std::string_view text, InputScript& script, std::string& error);

// Reads and parses the script file at path, a regular file or a stream of at
// most 1 MiB; on failure (unreadable, a folder, too long, a bad line) says why
// in `error`, naming the file.
bool loadInputScript(const std::string& path, InputScript& script, std::string& error);

// What is held in the given pass: keys, buttons and quit of every line that
// covers it, and the stick of the last such line that sets it.
InputState inputAt(const InputScript& script, int pass);

// The format, for --help.
extern const char* const inputScriptHelp;
