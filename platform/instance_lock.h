// InstanceLock: a named per-user lock telling the first running instance from later ones. An
// flock on a lock file: the kernel releases it when the process ends, however it ends.
#pragma once

#include <string>

namespace klr {

class InstanceLock {
public:
    // Tries to take the lock; Held() says whether it was taken.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    void Release();

    // The lock file for a name: in $XDG_RUNTIME_DIR, else in /tmp with the user id in its name.
    static std::string LockPath(const std::string& name);
    // The local socket the lock holder listens on for later instances, beside the lock file.
    static std::string ChannelPath(const std::string& name);

private:
    int fd_ = -1;
};

}  // namespace klr
