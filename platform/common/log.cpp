#include "platform/common/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/common/path_resolver.h"

namespace fs = std::filesystem;

namespace kitlog {
namespace {
// Where lines go: the log file, standard error, or nowhere (-1, memory only).
int output = -1;
std::vector<std::string> memory;
// Why the log file lost a line since it was opened: the first failure only.
std::string fileFailure;

// The line in one write(), so that it lands whole after whatever another
// process has appended to the same file meanwhile; the rest of a short write
// follows. Returns 0, or the errno of the write that failed.
int writeLine(int to, const std::string& text) {
    const std::string line = text + '\n';
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = ::write(to, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        done += static_cast<size_t>(written);
    }
    return 0;
}

// Where standard error fails, there is nowhere left to say so.
void toStandardError(const std::string& text) { writeLine(STDERR_FILENO, text); }

bool writesToFile() { return output >= 0 && output != STDERR_FILENO; }

void keepFirstFailure(int error) {
    if (error != 0 && fileFailure.empty()) fileFailure = std::strerror(error);
}

// The new log file, or -1 with the reason. Only a regular file is replaced.
// The file is created afresh, never through a link that may have appeared in
// its place since, and every line goes to its end: a refused second copy
// appends its line there too.
int create(const std::string& path, std::string* reason) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            *reason = fs::is_directory(status)
                          ? "a directory of that name is in the way"
                          : "something other than a file of that name is in the way";
            return -1;
        }
        if (!fs::remove(path, error)) {
            *reason = error.message();
            return -1;
        }
    }
    const int created =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0666);
    if (created < 0) *reason = std::strerror(errno);
    return created;
}

// Adds the line to the end of the regular file at path, if there is one. A
// link is not followed, nothing is created, and a FIFO or device of that name
// neither blocks nor receives the line.
void appendToExistingFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) writeLine(fd, text);
    ::close(fd);
}

// Ends the log that was open and forgets its lines and its failure.
void startAfresh() {
    close();
    memory.clear();
    fileFailure.clear();
}

}  // namespace

bool openFile(const std::string& path, std::string& reason) {
    startAfresh();
    output = create(path, &reason);
    return output >= 0;
}

void open(const std::string& path) {
    std::string reason;
    if (!openFile(path, reason))
        toStandardError("Cannot write " + path + " (" + reason + "): playing on without it");
}

void openStandardError() {
    startAfresh();
    output = STDERR_FILENO;
}

void appendWarning(const std::string& text, const std::string& path) {
    memory.push_back(text);
    toStandardError(text);
    appendToExistingFile(path, text);
}

void close() {
    // A file system may report a lost write only when the file is closed.
    if (writesToFile() && ::close(output) != 0 && errno != EINTR) keepFirstFailure(errno);
    output = -1;
}

void line(const std::string& text) {
    memory.push_back(text);
    if (output < 0) return;
    const int error = writeLine(output, text);
    if (writesToFile()) keepFirstFailure(error);
}

const std::string& writeFailure() { return fileFailure; }

void warn(const std::string& text) {
    line(text);
    if (output != STDERR_FILENO) toStandardError(text);
}

void loadFailed(const std::string& what, const char* gamePath, const std::string& reason) {
    const std::string path = forwardSlashes(gamePath ? gamePath : "");
    line("Cannot load " + what + " \"" + path + "\": " + reason);
}

const std::vector<std::string>& lines() { return memory; }

void clearMemory() { memory.clear(); }

}  // namespace kitlog
