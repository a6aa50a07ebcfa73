// The exit statuses of klr52m-cli: named here, and listed once in the table that --help, the
// README and the manual page print.
#pragma once

#include <span>
#include <string>

namespace klr::cli {

constexpr int kExitOk = 0;
// check: the data holds warnings; write: not written because the data holds warnings.
constexpr int kExitWarnings = 1;
// edit: a step was refused (nothing written) / a value was stored limited (saved, and told).
constexpr int kExitEditRefused = 10;
constexpr int kExitEditLimited = 11;
constexpr int kExitUsage = 64;
// write: FILE opened but is not usable clone data (its message says why).
constexpr int kExitDataRefused = 65;
constexpr int kExitNoInput = 66;
// print: this build has no Qt print support.
constexpr int kExitNoPrinting = 69;
// The program's own data (overlay, initial files) is missing or damaged.
constexpr int kExitInstallation = 72;
constexpr int kExitCannotCreate = 73;
constexpr int kExitWriteFailed = 74;
// write: the confirmation question was answered no.
constexpr int kExitDeclined = 75;
// write, restore: the image read back after the write differs from what was written.
constexpr int kExitVerifyFailed = 76;
// diff, as diff(1): 1 the files differ, 2 a file cannot be compared.
constexpr int kExitDiffDifferent = 1;
constexpr int kExitDiffTrouble = 2;
// ports --find: no cable was unplugged and plugged in before the time ran out.
constexpr int kExitCableNotFound = 1;
constexpr int kExitInterrupted = 130;

struct ExitStatusRow {
    const char* status;
    const char* commands;
    const char* meaning;
};

std::span<const ExitStatusRow> ExitStatuses();
// The table as indented text lines, for help output and the manual page.
std::string ExitStatusText();

}  // namespace klr::cli
