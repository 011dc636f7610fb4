// An advisory lock on a file that only one running copy of the game holds.
// The system releases it when the process ends, however it ends.
#pragma once

#include <string>
#include <vector>

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False, with the reason, when another copy holds it or the file cannot
    // be opened or is not a regular file of the user's own. A symbolic link
    // of that name is not followed.
    bool acquire(const std::string& path, std::string* reason);
    // The lock in the first of the places whose file can hold it; another
    // copy holding it there refuses at once. False, with the reasons, when
    // refused or when no place can hold it.
    bool acquireFirstOf(const std::vector<std::string>& paths, std::string* reason);
    void release();

    // The file held, with why the places before it could not hold it; empty
    // while none is held.
    const std::string& heldPath() const { return heldPath_; }
    const std::string& passedOver() const { return passedOver_; }

    // The user's runtime directory where it is set, then /tmp, named per user.
    static std::vector<std::string> defaultPaths();

private:
    // As acquire; unusable tells a file that cannot hold the lock from a lock
    // that another copy holds.
    bool tryAcquire(const std::string& path, std::string* reason, bool* unusable);

    int fd_ = -1;
    std::string heldPath_;
    std::string passedOver_;
};
