/*
 * Reads replay input scripts and answers, pass by pass, what input they hold. loadInputScript
 * reads at most maxScriptBytes of a file and hands the text to parseInputScript, which splits it
 * into lines, strips comments and turns each line's words into a ScriptLine through parsePasses
 * and parseItem. Items are uppercased first, so all matching is against uppercase names. inputAt
 * then merges every ScriptLine whose range covers a pass into one InputState.
 */
#include "tools/replay/input_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/kit.h"

// Far more than any script written by hand or recorded, and read in a blink:
// a stream that never ends (/dev/zero) is refused instead of filling memory.
constexpr size_t maxScriptBytes = 1024 * 1024;

const char* const inputScriptHelp =
    "Input script: a file of at most 1 MiB (a regular file, or a stream such as\n"
    "/dev/stdin), one line per range of passes, '#' starts a comment.\n"
    "  PASSES ITEM...\n"
    "PASSES is N (one pass), N-M (N to M inclusive) or N- (N to the end); passes\n"
    "count from 0, one per processMessages call of the main loop.\n"
    "ITEM is one of\n"
    "  a key held:  W A S D C (player 1), AT SEMICOLON COLON RBRACKET PERIOD\n"
    "               (player 2), RETURN NUMPADENTER ESCAPE, or a DirectInput key\n"
    "               code such as 0x2E\n"
    "  padN.buttons=BITS      joypad N (1 or 2) buttons, e.g. pad1.buttons=0x10\n"
    "                         (0x01 down, 0x02 left, 0x04 right, 0x08 up,\n"
    "                         0x10 first button)\n"
    "  padN.stick=X,Y         joypad N analog stick, each axis -1000..1000\n"
    "  quit                   processMessages reports a quit request\n"
    "Where lines overlap, keys, buttons and quit add up and the stick of the\n"
    "later line wins. Names are not case-sensitive. Example:\n"
    "  0-29    C            # player 1 charges for 30 passes\n"
    "  30-89   D pad2.stick=0,-1000\n"
    "  200     quit\n";

namespace {

struct KeyName {
    const char* name;
    int code;
};

// Entries must be uppercase, since parseItem compares them with the uppercased item; a key not
// listed here can still be given by its hexadecimal code.
constexpr KeyName keyNames[] = {
    {"W", KeyW},           {"A", KeyA},
    {"S", KeyS},           {"D", KeyD},
    {"C", KeyC},           {"AT", KeyAt},
    {"SEMICOLON", KeySemicolon}, {"COLON", KeyColon},
    {"RBRACKET", KeyRightBracket}, {"PERIOD", KeyPeriod},
    {"RETURN", KeyReturn}, {"NUMPADENTER", KeyNumpadEnter},
    {"ESCAPE", KeyEscape},
};

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

// A whole decimal, or hexadecimal after "0x", with an optional minus sign.
bool parseInt(std::string_view text, int& value) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    // Requires a digit after the prefix: a bare "0x" stays decimal and then fails on the 'x'.
    // "-0x10" gives -16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // One sign at most: from_chars would take a second one.
    if (text.empty() || text.front() == '-') return false;
    long long parsed = 0;
    const auto [end, status] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    if (status != std::errc() || end != text.data() + text.size()) return false;
    // from_chars reads into long long so that "-2147483648" fits before negation; values beyond
    // long long fail as out of range above, and values beyond int fail below.
    if (negative) parsed = -parsed;
    if (parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parsePasses(std::string_view text, ScriptLine& line) {
    // The first '-' splits the range, so a leading minus such as "-5" leaves an empty first part
    // and fails.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        if (!parseInt(text, line.firstPass) || line.firstPass < 0) return false;
        line.lastPass = line.firstPass;
        return true;
    }
    if (!parseInt(text.substr(0, dash), line.firstPass) || line.firstPass < 0) return false;
    const std::string_view last = text.substr(dash + 1);
    if (last.empty()) {
        // "N-" runs to the end of the run; -1 is the open-end mark that inputAt checks.
        line.lastPass = -1;
        return true;
    }
    return parseInt(last, line.lastPass) && line.lastPass >= line.firstPass;
}

// "padN.buttons=BITS" or "padN.stick=X,Y".
bool parsePadItem(const std::string& item, ScriptLine& line, std::string& why) {
    // item is already uppercased, so "pad1.stick=..." arrives as "PAD1.STICK=..."; index 3 is the
    // pad digit and index 4 the dot, and pad 1 or 2 becomes index 0 or 1.
    if (item.size() < 5 || (item[3] != '1' && item[3] != '2') || item[4] != '.') {
        why = "pad number must be 1 or 2";
        return false;
    }
    const int pad = item[3] - '1';
    const size_t equals = item.find('=');
    if (equals == std::string::npos) {
        why = "missing '='";
        return false;
    }
    const std::string what = item.substr(5, equals - 5);
    const std::string_view value = std::string_view(item).substr(equals + 1);
    if (what == "BUTTONS") {
        int bits = 0;
        if (!parseInt(value, bits) || bits < 0 || bits > 0xFF) {
            why = "buttons must be 0..0xFF";
            return false;
        }
        // ORed, so two buttons items on one line add up.
        line.held.pads[pad].buttons |= bits;
        return true;
    }
    if (what == "STICK") {
        const size_t comma = value.find(',');
        int x = 0;
        int y = 0;
        if (comma == std::string_view::npos || !parseInt(value.substr(0, comma), x) ||
            !parseInt(value.substr(comma + 1), y) || x < -1000 || x > 1000 || y < -1000 ||
            y > 1000) {
            why = "stick must be X,Y with each axis -1000..1000";
            return false;
        }
        line.held.pads[pad].stickX = x;
        line.held.pads[pad].stickY = y;
        // Marks that this line sets the stick, so inputAt overrides even with 0,0.
        line.setsStick[pad] = true;
        return true;
    }
    why = "expected buttons= or stick=";
    return false;
}

bool parseItem(std::string_view text, ScriptLine& line, std::string& why) {
    const std::string item = upper(text);
    if (item == "QUIT") {
        line.held.quit = true;
        return true;
    }
    if (item.rfind("PAD", 0) == 0) return parsePadItem(item, line, why);
    for (const KeyName& key : keyNames) {
        if (item == key.name) {
            line.held.keys[static_cast<size_t>(key.code)] = true;
            return true;
        }
    }
    int code = 0;
    // Only hexadecimal codes are accepted here: a bare decimal such as 46 is reported as an
    // unknown item.
    if (item.rfind("0X", 0) == 0 && parseInt(item, code) && code >= 0 && code <= 0xFF) {
        line.held.keys[static_cast<size_t>(code)] = true;
        return true;
    }
    why = "unknown item";
    return false;
}

// The views point into line, so they last only as long as the text it views.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) found.push_back(line.substr(start, i - start));
    }
    return found;
}

}  // namespace

bool parseInputScript(std::string_view text, InputScript& script, std::string& error) {
    InputScript parsed;
    // Counts blank and comment lines too, so the number in an error matches the line in the file.
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole and empties text; a trailing newline ends
        // the loop without an extra empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        line = line.substr(0, line.find('#'));

        const std::vector<std::string_view> items = words(line);
        if (items.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        ScriptLine entry;
        if (!parsePasses(items[0], entry)) {
            error = where + "bad pass range '" + std::string(items[0]) + "'";
            return false;
        }
        for (size_t i = 1; i < items.size(); ++i) {
            std::string why;
            if (!parseItem(items[i], entry, why)) {
                error = where + why + " '" + std::string(items[i]) + "'";
                return false;
            }
        }
        parsed.lines.push_back(entry);
    }
    script = std::move(parsed);
    return true;
}

bool loadInputScript(const std::string& path, InputScript& script, std::string& error) {
    // fclose runs on every return path once fopen succeeds.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // One byte past the bound tells a script that is too long.
    std::string text(maxScriptBytes + 1, '\0');
    // fread keeps reading until end of file or a full buffer, so a stream that never ends stops at
    // maxScriptBytes + 1 bytes.
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get())) {
        // A folder opens but cannot be read (EISDIR).
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (text.size() > maxScriptBytes) {
        error = path + ": longer than " + std::to_string(maxScriptBytes) +
                " bytes, the most a script may hold";
        return false;
    }
    if (parseInputScript(text, script, error)) return true;
    error = path + ": " + error;
    return false;
}

InputState inputAt(const InputScript& script, int pass) {
    InputState state;
    for (const ScriptLine& line : script.lines) {
        // A pass outside every line's range gives a default InputState.
        if (pass < line.firstPass || (line.lastPass >= 0 && pass > line.lastPass)) continue;
        for (size_t key = 0; key < state.keys.size(); ++key)
            state.keys[key] = state.keys[key] || line.held.keys[key];
        for (int pad = 0; pad < 2; ++pad) {
            state.pads[pad].buttons |= line.held.pads[pad].buttons;
            // Lines are applied in file order: with "0-9 pad1.stick=100,0" followed by "5- D
            // pad1.stick=0,50", pass 7 holds D with stick 0,50, and pass 3 holds stick 100,0.
            if (line.setsStick[pad]) {
                state.pads[pad].stickX = line.held.pads[pad].stickX;
                state.pads[pad].stickY = line.held.pads[pad].stickY;
            }
        }
        state.quit = state.quit || line.held.quit;
    }
    return state;
}
