// Finding the processes that hold a device, from /proc.
#include "platform/port_holders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace klr {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    // Character devices are compared by device number, so two nodes for the same device match;
    // other files by filesystem and inode.
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode)) return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string CommandName(int pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    // Empty when the process has ended or its name cannot be read.
    std::getline(comm, name);
    return name;
}

bool HasOpen(int pid, const struct stat& target) {
    const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(fdDir.c_str());
    // A normal user cannot open another user's fd folder, so those processes are passed over here.
    if (!dir) return false;
    bool found = false;
    while (dirent* e = ::readdir(dir)) {
        // Skips "." and "..".
        if (e->d_name[0] == '.') continue;
        struct stat st {};
        // stat follows the /proc fd link to the file the process has open.
        if (::stat((fdDir + "/" + e->d_name).c_str(), &st) == 0 && SameFile(st, target)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The pid of an flock on the file, from lines such as "1: FLOCK ADVISORY WRITE 812 00:05:88 0 EOF".
int LockHolder(const struct stat& target) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream in(line);
        std::string number, kind, mode, access, id;
        int pid = 0;
        in >> number >> kind;
        if (kind == "->") in >> kind;  // a waiter
        in >> mode >> access >> pid >> id;
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        // The id field is major:minor:inode read as hex, hex and decimal: "00:05:88" gives major
        // 0, minor 5, inode 88; it is compared with st_dev, the filesystem holding the node.
        if (kind != "FLOCK" || std::sscanf(id.c_str(), "%x:%x:%lu", &major, &minor, &inode) != 3) continue;
        if (major == ::major(target.st_dev) && minor == ::minor(target.st_dev) && inode == target.st_ino) {
            return pid;
        }
    }
    // 0 when no flock on the file is listed.
    return 0;
}

}  // namespace

std::vector<PortHolder> ProcessesHolding(const std::string& path) {
    std::vector<PortHolder> holders;
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return holders;
    const int self = static_cast<int>(::getpid());
    if (DIR* proc = ::opendir("/proc")) {
        while (dirent* e = ::readdir(proc)) {
            char* end = nullptr;
            long pid = std::strtol(e->d_name, &end, 10);
            // Names that are not wholly a number leave end on a non-NUL character; this process is
            // left out.
            if (*end || pid <= 0 || pid == self) continue;
            if (HasOpen(static_cast<int>(pid), target))
                holders.push_back({static_cast<int>(pid), CommandName(static_cast<int>(pid))});
        }
        ::closedir(proc);
    }
    int locker = LockHolder(target);
    // The lock holder is added only when it is another process not already found by its open
    // files.
    bool listed = locker == self || locker <= 0;
    for (const PortHolder& h : holders) listed = listed || h.pid == locker;
    if (!listed) holders.push_back({locker, CommandName(locker)});
    return holders;
}

}  // namespace klr
