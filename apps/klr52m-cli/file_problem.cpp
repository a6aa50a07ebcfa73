// Naming the file and the cause of a file failure.
#include "apps/klr52m-cli/file_problem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace klr::cli {

void ReportFileProblem(const std::string& path, FileErr code) {
    const int err = errno;
    if (code == FileErr::None) return;
    const bool system = code == FileErr::FileOpen || code == FileErr::FileAccess;
    std::string reason;
    if (system && err) {
        reason = std::strerror(err);
    } else {
        // The file's own text without its headline.
        reason = cmcHcfFile::Message(code);
        reason.erase(0, reason.rfind("\n\n") == std::string::npos ? 0 : reason.rfind("\n\n") + 2);
    }
    std::fprintf(stderr, "klr52m-cli: %s: %s\n", path.c_str(), reason.c_str());
}

}  // namespace klr::cli
