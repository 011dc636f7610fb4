#include "platform/common/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/common/path_resolver.h"

namespace fs = std::filesystem;

namespace kitlog {
namespace {
// The log file, standard error, or nullptr (memory only).
std::FILE* file = nullptr;
std::vector<std::string> memory;

void writeLine(std::FILE* to, const std::string& text) {
    std::fputs(text.c_str(), to);
    std::fputc('\n', to);
}

void toStandardError(const std::string& text) { writeLine(stderr, text); }

// The new log file, or nullptr with the reason. Only a regular file is
// replaced; "x" creates the file afresh and never follows a link that may
// have appeared in its place since.
std::FILE* create(const std::string& path, std::string* reason) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            *reason = fs::is_directory(status)
                          ? "a directory of that name is in the way"
                          : "something other than a file of that name is in the way";
            return nullptr;
        }
        if (!fs::remove(path, error)) {
            *reason = error.message();
            return nullptr;
        }
    }
    std::FILE* created = std::fopen(path.c_str(), "wx");
    if (!created) *reason = std::strerror(errno);
    return created;
}

// Adds the line to the end of the regular file at path, if there is one. A
// link is not followed, nothing is created, and a FIFO or device of that name
// neither blocks nor receives the line.
void appendToExistingFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const std::string line = text + '\n';
        // One write, so that the line lands whole after what the log holds; where
        // it fails, the line printed on standard error is all there is.
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    }
    ::close(fd);
}

}  // namespace

void open(const std::string& path) {
    close();
    memory.clear();
    std::string reason;
    file = create(path, &reason);
    if (!file) toStandardError("Cannot write " + path + " (" + reason + "): playing on without it");
}

void openStandardError() {
    close();
    memory.clear();
    file = stderr;
}

void appendWarning(const std::string& text, const std::string& path) {
    memory.push_back(text);
    toStandardError(text);
    appendToExistingFile(path, text);
}

void close() {
    if (file && file != stderr) std::fclose(file);
    file = nullptr;
}

void line(const std::string& text) {
    memory.push_back(text);
    if (file) {
        writeLine(file, text);
        std::fflush(file);
    }
}

void warn(const std::string& text) {
    line(text);
    if (file != stderr) toStandardError(text);
}

void loadFailed(const std::string& what, const char* gamePath, const std::string& reason) {
    const std::string path = forwardSlashes(gamePath ? gamePath : "");
    line("Cannot load " + what + " \"" + path + "\": " + reason);
}

const std::vector<std::string>& lines() { return memory; }

void clearMemory() { memory.clear(); }

}  // namespace kitlog
