#include "platform/sdl/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::string& path, std::string* reason) {
    bool cannotOpen = false;
    return tryAcquire(path, reason, &cannotOpen);
}

bool InstanceLock::tryAcquire(const std::string& path, std::string* reason, bool* cannotOpen) {
    release();
    // Not through a link: a link planted in a shared folder such as /tmp
    // would have the game create or lock a file elsewhere.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        *cannotOpen = true;
        *reason = "cannot open the lock file " + path + ": " +
                  (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        *reason = errno == EWOULDBLOCK
                      ? "another copy of the game is running (lock file " + path + ")"
                      : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    heldPath_ = path;
    return true;
}

bool InstanceLock::acquireFirstOf(const std::vector<std::string>& paths, std::string* reason) {
    std::string failures;
    for (const std::string& path : paths) {
        std::string why;
        bool cannotOpen = false;
        if (tryAcquire(path, &why, &cannotOpen)) {
            passedOver_ = failures;
            return true;
        }
        if (!cannotOpen) {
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
