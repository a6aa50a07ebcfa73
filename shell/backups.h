// Backups of a radio's image taken before a write: clone data files in
// $XDG_DATA_HOME/klr52m/backups named by date, time and the radio's serial number, saved byte
// for byte as the radio sent them, the newest few per radio kept.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "image/eeprom.h"
#include "model/app_state.h"

namespace klr {

constexpr int kDefaultBackupsKept = 50;

// The radio's electronic serial number from its identify answer (eight hexadecimal digits),
// "unknown" when the answer holds none.
std::string RadioIdentity(const std::array<std::uint8_t, kRadioInfoSize>& radioInfo);
// $XDG_DATA_HOME/klr52m/backups, else ~/.local/share/klr52m/backups.
std::string DefaultBackupFolder();

struct BackupSaved {
    bool ok = false;
    std::string path;
    std::string error;  // plain words naming the file or folder and the cause
};

// Saves image as "<folder>/YYYYMMDD-HHMMSS-<identity>.hcf" (local time), then deletes the
// radio's oldest backups beyond keep (keep < 1 keeps every one).
BackupSaved SaveBackup(const std::string& folder, const cmcEeprom& image, const std::string& identity,
                       std::time_t when, int keep = kDefaultBackupsKept);
// The radio's backups in folder, newest first.
std::vector<std::string> ListBackups(const std::string& folder, const std::string& identity);
// The identity a backup's file name carries; empty for a name not made by SaveBackup.
std::string BackupIdentity(const std::string& path);

struct BackupEntry {
    std::string path;
    std::string identity;
    std::string when;  // "YYYY-MM-DD HH:MM:SS" from the name
};
// Every radio's backups in folder, newest first.
std::vector<BackupEntry> ListAllBackups(const std::string& folder);

}  // namespace klr
