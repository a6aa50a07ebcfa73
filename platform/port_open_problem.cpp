// Messages for a serial device that could not be opened.
#include "platform/port_open_problem.h"

#include <grp.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace klr {

namespace {

// The group that may use the device, as the system names it; empty when it cannot be told.
std::string DeviceGroup(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (const group* g = ::getgrgid(st.st_gid); g && g->gr_name) return g->gr_name;
    return std::to_string(st.st_gid);
}

}  // namespace

std::string DescribePortOpenFailure(const std::string& path, int err) {
    switch (err) {
    case EACCES:
    case EPERM: {
        const std::string group = DeviceGroup(path);
        if (group.empty() || group == "root")
            return "No permission to open " + path + ": " + std::strerror(err) + ".";
        return "No permission to open " + path + ": it belongs to the group '" + group +
               "'. Add your user to that group (sudo usermod -aG " + group +
               " $USER), then log out and log in again: the new group counts only after a new login.";
    }
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return "There is no serial device " + path + " (" + std::strerror(err) +
               "). Check that the cable's USB adapter is plugged in, or choose another device.";
    case EBUSY:
    case EWOULDBLOCK: return path + " is in use by another program. Close that program and try again.";
    default: return "Cannot open " + path + ": " + std::strerror(err) + ".";
    }
}

}  // namespace klr
