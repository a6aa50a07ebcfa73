// The headless program's commands: the same core as the GUI, driven from a command line.
#pragma once

#include <string>
#include <vector>

namespace klr::cli {

struct Options {
    bool cps = false;         // --model cps
    bool maker = false;       // --maker
    bool answerOk = true;     // --answer ok|cancel
    std::string port;         // --port N
    std::string device;       // --device PATH
    bool highSpeed = true;    // --speed high|normal
    std::string output;       // -o OUT
    bool backup = true;       // --no-backup
    bool verify = true;       // --verify | --no-verify
    bool otherRadio = false;  // --other-radio
};

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Options& options, const Args& args);

struct Command {
    const char* name;
    const char* usage;
    CommandFn run;
};

// The overlay is not where the program looked: the status of the installation fault.
constexpr int kExitNoOverlay = 3;

// Usage failures: message on stderr, exit status 64.
int UsageError(const std::string& text);

// One function per command, each in its own file.
int RunInfo(const Options& options, const Args& args);
int RunDump(const Options& options, const Args& args);
int RunGet(const Options& options, const Args& args);
int RunEdit(const Options& options, const Args& args);
int RunCheck(const Options& options, const Args& args);
int RunNew(const Options& options, const Args& args);
// Exit status of print in a build without Qt print support.
constexpr int kExitNoPrinting = 69;
int RunPrint(const Options& options, const Args& args);
// Clone operations: exit status = the clone result code; kExitFileFailed when the file to
// write cannot be used or the file read cannot be saved (its message says why);
// kExitNotWritten when a write is stopped by warnings in the data or a cancelled question.
constexpr int kExitFileFailed = 65;
constexpr int kExitNotWritten = 1;
// write: the radio's image read for the backup could not be saved (nothing was written).
constexpr int kExitBackupFailed = 73;
// write: the image read back after the write differs from what was written.
constexpr int kExitVerifyFailed = 66;
// diff, as diff(1): 0 equal, 1 different, 2 when a file cannot be compared.
constexpr int kExitDiffDifferent = 1;
constexpr int kExitDiffTrouble = 2;
int RunDiff(const Options& options, const Args& args);
int RunIdentify(const Options& options, const Args& args);
int RunRead(const Options& options, const Args& args);
int RunWrite(const Options& options, const Args& args);
int RunRestore(const Options& options, const Args& args);

}  // namespace klr::cli
