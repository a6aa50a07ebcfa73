// Backup files: naming, saving, listing and keeping the newest.
#include "shell/backups.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "image/clone_file.h"
#include "platform/local_time.h"
#include "shell/file_open.h"

namespace klr {

namespace {

namespace fs = std::filesystem;

// Offset and length in the radio info block of the text that RadioIdentity reads.
constexpr int kEsnOffset = 37;
constexpr int kEsnLength = 8;
// "YYYYMMDD-HHMMSS-" before the identity.
constexpr size_t kStampLength = 16;

}  // namespace

// Any byte that is not a hex digit gives "unknown". Otherwise the digits are returned upper-cased.
std::string RadioIdentity(const std::array<std::uint8_t, kRadioInfoSize>& radioInfo) {
    std::string esn;
    for (int k = 0; k < kEsnLength; ++k) {
        const char c = static_cast<char>(radioInfo[static_cast<size_t>(kEsnOffset + k)]);
        if (!std::isxdigit(static_cast<unsigned char>(c))) return "unknown";
        esn += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return esn;
}

// Uses XDG_DATA_HOME when it is set and non-empty, else HOME/.local/share, else ./.local/share.
std::string DefaultBackupFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && *data) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : ".") + "/.local/share";
    }
    return base + "/klr52m/backups";
}

std::string BackupIdentity(const std::string& path) {
    const std::string name = fs::path(path).stem().string();
    // A valid stem needs more than the 16 stamp characters, dashes at positions 8 and 15, and
    // digits elsewhere in the stamp. An empty result means the file is not a backup.
    if (name.size() <= kStampLength || name[8] != '-' || name[15] != '-') return "";
    for (size_t k = 0; k < 15; ++k) {
        if (k != 8 && !std::isdigit(static_cast<unsigned char>(name[k]))) return "";
    }
    std::string identity = name.substr(kStampLength);
    // A second backup in the same second carries "-2", "-3" ... after the identity.
    if (size_t dash = identity.find('-'); dash != std::string::npos) identity.resize(dash);
    return identity;
}

std::vector<BackupEntry> ListAllBackups(const std::string& folder) {
    std::vector<BackupEntry> found;
    std::error_code ec;
    // A missing or unreadable folder yields an empty list through ec. The display time is rebuilt
    // from the stamp as "YYYY-MM-DD HH:MM:SS".
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string path = e.path().string();
        std::string identity = BackupIdentity(path);
        if (e.path().extension() != ".hcf" || identity.empty()) continue;
        const std::string n = e.path().stem().string();
        found.push_back({path, std::move(identity),
                         n.substr(0, 4) + "-" + n.substr(4, 2) + "-" + n.substr(6, 2) + " " + n.substr(9, 2) +
                             ":" + n.substr(11, 2) + ":" + n.substr(13, 2)});
    }
    // The names start with the time: newest first is reverse name order.
    std::sort(found.begin(), found.end(), [](const BackupEntry& a, const BackupEntry& b) {
        // A "-2" name starts with the plain name of the same second, so it compares greater and
        // the later save comes first.
        return fs::path(a.path).stem().string() > fs::path(b.path).stem().string();
    });
    return found;
}

std::vector<std::string> ListBackups(const std::string& folder, const std::string& identity) {
    std::vector<std::string> found;
    for (const BackupEntry& b : ListAllBackups(folder)) {
        if (b.identity == identity) found.push_back(b.path);
    }
    return found;
}

BackupSaved SaveBackup(const std::string& folder, const cmcEeprom& image, const std::string& identity,
                       std::time_t when, int keep) {
    // Radios written at once may share an identity ("unknown") and a second: one at a time
    // picks a free name and saves.
    static std::mutex saving;
    // The lock spans naming through pruning, so two savers never probe the same free name.
    std::lock_guard<std::mutex> lock(saving);
    BackupSaved result;
    std::error_code ec;
    // An existing folder is not an error.
    fs::create_directories(folder, ec);
    if (ec) {
        result.error = "Cannot create the backup folder '" + folder + "': " + ec.message() + ".";
        return result;
    }
    const std::string stamp = LocalTimeText(when, "%Y%m%d-%H%M%S");
    std::string path = folder + "/" + stamp + "-" + identity + ".hcf";
    // Tries "-2", "-3" and so on until a name is free.
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder + "/" + stamp + "-" + identity + "-" + std::to_string(n) + ".hcf";
    // Saved as received: the copy the file code writes from is the radio's own image.
    cmcEeprom copy;
    copy.Assign(image);
    const FileErr saved = SaveCloneFile(path, copy);
    if (saved != FileErr::None) {
        result.error = "Cannot save the backup '" + path + "': " + cmcHcfFile::Message(saved);
        return result;
    }
    result.ok = true;
    result.path = path;
    // A keep of 0 or less keeps every backup. The list is newest first, so everything from index
    // keep on is older than the kept ones. The file just saved is the newest and stays. Removal
    // errors are ignored.
    if (keep > 0) {
        std::vector<std::string> all = ListBackups(folder, identity);
        for (size_t k = static_cast<size_t>(keep); k < all.size(); ++k) fs::remove(all[k], ec);
    }
    return result;
}

}  // namespace klr
