// Executable path from /proc/self/exe.
#include "platform/exe_path.h"

#include <unistd.h>

#include <climits>

namespace klr {

namespace {

std::string ExecutablePath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ExecutableFileName() {
    std::string path = ExecutablePath();
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace klr

namespace klr {

namespace {
std::string g_dataFolder;
}

std::string DataFolder() { return g_dataFolder.empty() ? ExecutableFolder() : g_dataFolder; }

void SetDataFolder(const std::string& folder) {
    g_dataFolder = folder;
    if (!g_dataFolder.empty() && g_dataFolder.back() != '/') g_dataFolder += '/';
}

}  // namespace klr
