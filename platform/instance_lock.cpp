// InstanceLock: flock on a file in the user's runtime folder.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace klr {

namespace {

// Lock names hold blanks and brackets; keep file names plain.
std::string FileNameOf(const std::string& name) {
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_';
    return out;
}

// In $XDG_RUNTIME_DIR, else in /tmp with the user id in its name.
std::string RuntimeFile(const std::string& name, const char* suffix) {
    struct stat st {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
        return std::string(runtime) + "/" + FileNameOf(name) + suffix;
    }
    return "/tmp/" + FileNameOf(name) + "-" + std::to_string(::getuid()) + suffix;
}

}  // namespace

std::string InstanceLock::LockPath(const std::string& name) { return RuntimeFile(name, ".lock"); }

std::string InstanceLock::ChannelPath(const std::string& name) { return RuntimeFile(name, ".socket"); }

InstanceLock::InstanceLock(const std::string& name) {
    const std::string path = LockPath(name);
    // O_NOFOLLOW: in a shared /tmp a planted link must not redirect us.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    if (fd_ < 0) return;
    // The file stays: removing it could let two instances lock different files.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace klr
