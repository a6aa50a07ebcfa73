// Executable path from /proc/self/exe; the data folder found relative to it.
#include "platform/exe_path.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace klr {

namespace {

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink does not add a terminating NUL, so the string is built from the returned length. A
    // failure gives an empty path.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<size_t>(n));
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string g_dataFolder;

}  // namespace

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    auto slash = path.rfind('/');
    // A path with no slash, including the empty path after a failure, gives "./".
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ExecutableFileName() {
    std::string path = ExecutablePath();
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> DataFolderCandidates() {
    const std::string exe = ExecutableFolder();
    std::vector<std::string> folders{exe, exe + "../share/klr52m/"};
#ifdef KLR_CONFIGURED_DATA_DIR
    folders.push_back(WithSlash(KLR_CONFIGURED_DATA_DIR));
#endif
    return folders;
}

std::string DataFolder() {
    // A folder set with SetDataFolder wins. Otherwise the candidates are searched again at every
    // call, with no caching.
    if (!g_dataFolder.empty()) return g_dataFolder;
    std::error_code ec;
    for (const std::string& folder : DataFolderCandidates()) {
        // The error_code overload makes a folder that cannot be read count as not holding the
        // overlay, instead of throwing.
        if (std::filesystem::is_regular_file(folder + kOverlayFileName, ec)) return folder;
    }
    return ExecutableFolder();
}

void SetDataFolder(const std::string& folder) { g_dataFolder = WithSlash(folder); }

std::string OverlayPath() { return DataFolder() + kOverlayFileName; }

std::string MissingOverlayText() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(OverlayPath(), ec)) return {};
    // A folder set with SetDataFolder is reported alone, because DataFolder never searches the
    // candidates while one is set.
    if (!g_dataFolder.empty()) {
        return "the data folder " + g_dataFolder + " has no overlay (looked for " + OverlayPath() + ")";
    }
    std::string text = std::string("no overlay ") + kOverlayFileName + " found; looked in";
    for (const std::string& folder : DataFolderCandidates()) text += " " + folder;
    return text;
}

}  // namespace klr
