#include "platform/common/path_resolver.h"

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Where the game's paths start; empty: the working directory.
fs::path dataFolder;
ResolveCount resolved;

// The walk of a data folder goes this many folders down at most (the game's
// files lie one down, as in Resources/image/) and over this many entries.
constexpr int DataWalkDepth = 2;
constexpr int DataWalkEntries = 20000;

// The name in Shift-JIS (code page 932), or nothing when it cannot be
// converted or is plain ASCII (then it is the same name).
std::optional<std::string> toShiftJis(const std::string& utf8) {
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::nullopt;
    iconv_t converter = iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = utf8;
    std::string out(utf8.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

bool isShiftJisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// ASCII letters folded to lower case. In a Shift-JIS name the second byte of
// a double-byte character may look like an ASCII letter and is kept as it is.
std::string foldCase(const std::string& name, bool shiftJis) {
    std::string folded = name;
    for (size_t i = 0; i < folded.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(folded[i]);
        if (shiftJis && isShiftJisLeadByte(c)) {
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

bool entryExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error)) || fs::exists(path, error);
}

// The entry of directory whose name folds to the same as name; the first in
// byte order when several do.
std::optional<std::string> findFolded(const fs::path& directory, const std::string& name,
                                      bool shiftJis) {
    const std::string wanted = foldCase(name, shiftJis);
    std::optional<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (foldCase(entry, shiftJis) == wanted && (!found || entry < *found)) found = entry;
    }
    return found;
}

// The name under which a component exists in directory: as written, then
// without regard to case, then in Shift-JIS (as written, then without regard
// to case).
std::optional<std::string> findComponent(const fs::path& directory, const std::string& name) {
    if (entryExists(directory / name)) return name;
    if (auto found = findFolded(directory, name, false)) return found;
    const std::optional<std::string> shiftJis = toShiftJis(name);
    if (!shiftJis) return std::nullopt;
    if (entryExists(directory / *shiftJis)) return shiftJis;
    return findFolded(directory, *shiftJis, true);
}

std::string refuse(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
    return {};
}

bool hasExtension(const fs::path& path, const char* extension) {
    return foldCase(path.extension().string(), false) == extension;
}

bool isDataFileName(const fs::path& path) {
    return hasExtension(path, ".png") || hasExtension(path, ".mp3") || hasExtension(path, ".wav");
}

// The file for a path with forward slashes in the data folder, or an empty
// string with the reason.
std::string findFile(const std::string& path, std::string* reason) {
    if (path.empty()) return refuse(reason, "empty path");
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (path[0] == '/' || drive) return refuse(reason, "absolute path refused");

    // Lexical components; ".." may only go back over a component of the path.
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (components.empty()) return refuse(reason, "path leaves the data folder");
            components.pop_back();
        } else {
            components.push_back(part);
        }
    }
    if (components.empty()) return refuse(reason, "no file name");

    fs::path resolved = dataFolder;
    for (size_t i = 0; i < components.size(); ++i) {
        const fs::path directory = resolved.empty() ? fs::path(".") : resolved;
        const std::optional<std::string> name = findComponent(directory, components[i]);
        if (!name) return refuse(reason, "no such file");
        resolved /= *name;
        std::error_code error;
        const bool isDirectory = fs::is_directory(resolved, error);
        const bool last = i + 1 == components.size();
        if (last && isDirectory) return refuse(reason, "is a directory");
        if (!last && !isDirectory) return refuse(reason, "not a directory: " + resolved.string());
    }
    return resolved.string();
}

}  // namespace

std::string forwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void setDataFolder(const fs::path& folder) {
    dataFolder = folder;
    resolved = {};
}

ResolveCount resolveCount() { return resolved; }

int countGameData(const fs::path& folder) {
    int files = 0;
    int entries = 0;
    for (const char* name : {"Resources", "sound"}) {
        const std::optional<std::string> found = findComponent(folder, name);
        if (!found) continue;
        // The walk starts in the folder a link of that name points to.
        std::error_code error;
        fs::recursive_directory_iterator it(folder / *found,
                                            fs::directory_options::skip_permission_denied, error);
        for (const fs::recursive_directory_iterator end;
             !error && it != end && entries < DataWalkEntries; it.increment(error), ++entries) {
            if (it.depth() >= DataWalkDepth) it.disable_recursion_pending();
            std::error_code notFile;
            if (isDataFileName(it->path()) && it->is_regular_file(notFile)) ++files;
        }
    }
    return files;
}

std::string resolvePath(const std::string& gamePath, std::string* reason) {
    const std::string path = forwardSlashes(gamePath);
    const std::string file = findFile(path, reason);
    const bool picture = hasExtension(path, ".png");
    ++resolved.asked;
    if (picture) ++resolved.picturesAsked;
    if (file.empty()) {
        ++resolved.missing;
        if (picture) ++resolved.picturesMissing;
    }
    return file;
}
