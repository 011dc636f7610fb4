#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Why the opened file cannot hold the lock, or nothing where it can. Only a
// regular file of the user's own can: anyone may make a file of that name in
// a shared folder such as /tmp and hold a lock on it.
std::string unfitness(int fd, const std::string& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return "cannot examine the lock file " + path + ": " + std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) return "the lock file " + path + " is not a regular file";
    if (status.st_uid != ::geteuid()) {
        return "the lock file " + path + " belongs to uid " + std::to_string(status.st_uid);
    }
    return "";
}

}  // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::string& path, std::string* reason) {
    bool unusable = false;
    return tryAcquire(path, reason, &unusable);
}

bool InstanceLock::tryAcquire(const std::string& path, std::string* reason, bool* unusable) {
    release();
    // Not through a link: a link planted in a shared folder such as /tmp
    // would have the game create or lock a file elsewhere.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        *unusable = true;
        *reason = "cannot open the lock file " + path + ": " +
                  (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return false;
    }
    *reason = unfitness(fd_, path);
    *unusable = !reason->empty();
    if (*unusable) {
        release();
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        *reason = errno == EWOULDBLOCK
                      ? "another copy of the game is running (lock file " + path + ")"
                      : "cannot lock " + path + ": " + std::strerror(errno);
        release();
        return false;
    }
    heldPath_ = path;
    return true;
}

bool InstanceLock::acquireFirstOf(const std::vector<std::string>& paths, std::string* reason) {
    std::string failures;
    for (const std::string& path : paths) {
        std::string why;
        bool unusable = false;
        if (tryAcquire(path, &why, &unusable)) {
            passedOver_ = failures;
            return true;
        }
        if (!unusable) {
            *reason = why;
            return false;
        }
        failures += (failures.empty() ? "" : "; ") + why;
    }
    *reason = failures;
    return false;
}

void InstanceLock::release() {
    heldPath_.clear();
    passedOver_.clear();
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
}

std::vector<std::string> InstanceLock::defaultPaths() {
    std::vector<std::string> paths;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) paths.push_back(std::string(runtime) + "/floe.lock");
    paths.push_back("/tmp/floe-" + std::to_string(::getuid()) + ".lock");
    return paths;
}
