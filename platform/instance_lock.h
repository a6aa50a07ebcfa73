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
    // Why the lock could not be tried at all (folder or file unusable), naming the path and the
    // cause; empty when it is held or another instance holds it.
    const std::string& Problem() const { return problem_; }
    void Release();

    // The lock file for a name, in RuntimeFolder().
    static std::string LockPath(const std::string& name);
    // The local socket the lock holder listens on for later instances, beside the lock file.
    static std::string ChannelPath(const std::string& name);

private:
    int fd_ = -1;
    std::string problem_;
};

// The user's runtime folder: $XDG_RUNTIME_DIR when it is an absolute folder, else
// /run/user/<uid> when it exists and is the user's, else <temp>/klr52m-<uid> ($TMPDIR or /tmp),
// made private (0700) to the user. Empty, with the cause in problem, when that folder is a link,
// belongs to another user or cannot be made.
std::string RuntimeFolder(std::string* problem = nullptr);
// The same choice over given places, for tests.
std::string RuntimeFolderAmong(const char* xdgRuntime, const std::string& runUser, const std::string& temp,
                               std::string* problem);

}  // namespace klr
