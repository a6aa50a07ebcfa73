// Recovery saves of images read from the radio.
#include "shell/recovered_read.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/local_time.h"
#include "shell/file_open.h"

namespace klr {

std::string RecoveryFolder() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored; when HOME is unset or empty the base becomes
    // "./.local/share".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    return base + "/klr52m/recovered";
}

std::string SaveRecoveredRead(cmcEeprom& image) {
    const std::string folder = RecoveryFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that cannot be made gives the same empty result as a failed save.
    if (ec) return {};
    const std::string stamp = LocalTimeText(std::time(nullptr), "%Y%m%d-%H%M%S");
    // At most 100 names are tried: "read-STAMP.hcf", then "read-STAMP-1.hcf" up to "-99"; when all
    // are taken the result is empty.
    for (int n = 0; n < 100; ++n) {
        const std::string path =
            folder + "/read-" + stamp + (n ? "-" + std::to_string(n) : std::string()) + ".hcf";
        if (std::filesystem::exists(path, ec)) continue;
        return SaveCloneFile(path, image) == FileErr::None ? path : std::string();
    }
    return {};
}

}  // namespace klr
