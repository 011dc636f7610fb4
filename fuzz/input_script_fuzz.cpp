// Fuzzes the replay runner's input-script parser with arbitrary text, and
// asks a parsed script for the input of the passes its first lines name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/replay/input_script.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    script.lines.push_back({});
    std::string error;
    if (!parseInputScript(text, script, error)) {
        // A failed parse says why and leaves the script as it was.
        check(!error.empty());
        check(script.lines.size() == 1);
        return 0;
    }
    for (size_t i = 0; i < script.lines.size(); ++i) {
        const ScriptLine& line = script.lines[i];
        check(line.firstPass >= 0);
        check(line.lastPass == -1 || line.lastPass >= line.firstPass);
        // Each call reads every line: a few keep a long script fast to run.
        if (i >= 8) continue;
        inputAt(script, line.firstPass);
        if (line.lastPass >= 0) inputAt(script, line.lastPass);
    }
    return 0;
}
