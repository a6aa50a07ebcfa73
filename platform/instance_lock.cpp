// InstanceLock: flock on a file in the user's runtime folder.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace klr {

namespace {

// Lock names hold blanks and brackets; keep file names plain.
std::string FileNameOf(const std::string& name) {
    // Each byte that is not an ASCII letter, digit, '-' or '.' becomes '_', so "KL R52M [1]" gives
    // "KL_R52M__1_"; a '/' is replaced too, so the name always stays one file inside the folder.
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_';
    return out;
}

// lstat does not follow a final link, so a link to a folder fails the S_ISDIR test; st is filled
// for the caller even when the owner test fails.
bool IsOwnFolder(const std::string& path, struct stat& st) {
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// In a shared temp folder another user could plant the folder first, or a link to elsewhere.
std::string PrivateFolder(const std::string& path, std::string* problem) {
    auto fail = [&](const std::string& cause) {
        if (problem) *problem = "The folder " + path + " cannot hold the instance lock: " + cause + ".";
        return std::string();
    };
    // EEXIST is accepted because the folder may remain from an earlier run; the ownership and link
    // checks below then decide whether it may be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
    struct stat st {};
    if (!IsOwnFolder(path, st)) return fail("it is a link, not a folder, or belongs to another user");
    // chmod runs only when group or other bits are set; a folder already at 0700, or stricter such
    // as 0500, is left as it is.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return fail(std::strerror(errno));
    return path;
}

std::string RuntimeFile(const std::string& name, const char* suffix) {
    const std::string folder = RuntimeFolder();
    // An unusable folder gives an empty path rather than a path such as "/name.lock" at the root.
    return folder.empty() ? std::string() : folder + "/" + FileNameOf(name) + suffix;
}

}  // namespace

std::string RuntimeFolderAmong(const char* xdgRuntime, const std::string& runUser, const std::string& temp,
                               std::string* problem) {
    struct stat st {};
    // Unlike the other two places, this one follows links and does not check the owner; a relative
    // value is ignored and the next place is tried.
    if (xdgRuntime && xdgRuntime[0] == '/' && ::stat(xdgRuntime, &st) == 0 && S_ISDIR(st.st_mode))
        return xdgRuntime;
    if (IsOwnFolder(runUser, st)) return runUser;
    // Reached when /run/user/<uid> is missing, a link or another user's; only this last choice can
    // report a problem.
    return PrivateFolder(temp + "/klr52m-" + std::to_string(::getuid()), problem);
}

std::string RuntimeFolder(std::string* problem) {
    const char* temp = std::getenv("TMPDIR");
    return RuntimeFolderAmong(std::getenv("XDG_RUNTIME_DIR"), "/run/user/" + std::to_string(::getuid()),
                              temp && temp[0] == '/' ? temp : "/tmp", problem);
}

std::string InstanceLock::LockPath(const std::string& name) { return RuntimeFile(name, ".lock"); }

std::string InstanceLock::ChannelPath(const std::string& name) { return RuntimeFile(name, ".socket"); }

InstanceLock::InstanceLock(const std::string& name) {
    const std::string folder = RuntimeFolder(&problem_);
    // problem_ was already filled in by RuntimeFolder.
    if (folder.empty()) return;
    const std::string path = folder + "/" + FileNameOf(name) + ".lock";
    // O_NOFOLLOW: a planted link must not redirect us.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem_ = "Cannot open the instance lock " + path + ": " + std::strerror(errno) + ".";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another instance holds the lock, so problem_ stays empty: Held() false
        // with an empty Problem() tells that case apart from a failure.
        if (errno != EWOULDBLOCK)
            problem_ = "Cannot lock the instance lock " + path + ": " + std::strerror(errno) + ".";
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() { Release(); }

// The destructor calls this again after an explicit Release; setting fd_ to -1 makes that second
// call do nothing.
void InstanceLock::Release() {
    if (fd_ < 0) return;
    // The file stays: removing it could let two instances lock different files.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace klr
