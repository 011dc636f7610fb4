// An advisory lock on a file that only one running copy of the game holds.
// The system releases it when the process ends, however it ends.
#pragma once

#include <string>

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False, with the reason, when another copy holds it or the file cannot
    // be opened.
    bool acquire(const std::string& path, std::string* reason);
    void release();

    // In the user's runtime directory, else in /tmp, named per user.
    static std::string defaultPath();

private:
    int fd_ = -1;
};
