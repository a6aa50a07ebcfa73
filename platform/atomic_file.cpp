// AtomicFile: temporary file, fsync, rename.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace klr {

namespace {

std::string FolderOf(const std::string& path) {
    // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Syncing the folder makes the rename itself durable. A folder that cannot be opened is skipped,
// because the new file is already in place.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<int(AtomicFile::Stage)>& FaultHook() {
    // One hook shared by every AtomicFile, created on first use.
    static std::function<int(AtomicFile::Stage)> hook;
    return hook;
}

// The injected error of a stage, or 0.
int InjectedFault(AtomicFile::Stage stage) { return FaultHook() ? FaultHook()(stage) : 0; }

}  // namespace

void AtomicFile::SetFaultHook(std::function<int(Stage)> hook) { FaultHook() = std::move(hook); }

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open(const std::string& target) {
    // Any temporary file left from an earlier Open is removed before starting again.
    Discard();
    target_ = target;
    keepMode_ = -1;
    cause_.clear();
    // Replace what a link points at, not the link itself.
    struct stat st {};
    // For a symbolic link, the resolved path becomes the target, so the rename replaces the linked
    // file. When resolving fails, the link path stays.
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target_.c_str(), resolved)) target_ = resolved;
    }
    if (::stat(target_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            cause_ = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
            return false;
        }
        if (::access(target_.c_str(), W_OK) != 0) {
            cause_ = std::strerror(errno);
            return false;
        }
        // Only an existing target records its mode. A new target keeps -1, and its file gets 0666
        // as limited by the process umask.
        keepMode_ = static_cast<int>(st.st_mode & 07777);
    }
    if (int fault = InjectedFault(Stage::Create)) {
        cause_ = std::strerror(fault);
        return false;
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name combines the process id with a counter shared by all objects. O_EXCL never
        // opens a file that already exists, so a clash (EEXIST) moves on to the next of up to 100
        // names.
        std::string name = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            cause_ = std::strerror(errno);
            return false;
        }
        file_ = ::fdopen(fd, "wb");
        if (!file_) {
            cause_ = std::strerror(errno);
            ::close(fd);
            ::unlink(name.c_str());
            return false;
        }
        temp_ = name;
        // The temporary file takes the old permission bits, so the replacement keeps them after
        // the rename.
        if (keepMode_ >= 0) ::fchmod(fd, static_cast<mode_t>(keepMode_));
        return true;
    }
    cause_ = std::strerror(EEXIST);
    return false;
}

AtomicFile::Result AtomicFile::Commit() {
    if (!file_) {
        if (cause_.empty()) cause_ = "the file was not opened";
        return Result::WriteFailed;
    }
    // errno is cleared so that any failure of flush or fsync can be told apart. fclose runs even
    // after a failure, and its error is used only when no earlier one was recorded.
    errno = 0;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(::fileno(file_)) == 0;
    int error = errno;
    ok = std::fclose(file_) == 0 && ok;
    if (error == 0) error = errno;
    file_ = nullptr;
    // An injected Flush fault fails the write even when the system reported success.
    if (int fault = InjectedFault(Stage::Flush)) ok = false, error = fault;
    if (!ok) {
        cause_ = error != 0 ? std::strerror(error) : "the data could not be written";
        Discard();
        return Result::WriteFailed;
    }
    int fault = InjectedFault(Stage::Replace);
    if (fault != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        cause_ = std::strerror(fault != 0 ? fault : errno);
        Discard();
        return Result::ReplaceFailed;
    }
    // After the rename the temporary name no longer exists, so clearing it leaves Discard and the
    // destructor nothing to unlink.
    temp_.clear();
    SyncFolder(FolderOf(target_));
    return Result::Ok;
}

void AtomicFile::Discard() {
    // Usable at any point: it closes an open stream and unlinks an uncommitted temporary file.
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace klr
