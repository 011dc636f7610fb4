// Fuzzes the replay runner's input-script parser with arbitrary text, and
// asks every parsed script for the input of the passes its lines name.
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
    for (const ScriptLine& line : script.lines) {
        check(line.firstPass >= 0);
        check(line.lastPass == -1 || line.lastPass >= line.firstPass);
        inputAt(script, line.firstPass);
        if (line.lastPass >= 0) inputAt(script, line.lastPass);
    }
    return 0;
}
