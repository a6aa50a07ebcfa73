// The headless program's commands: the same core as the GUI, driven from a command line.
#pragma once

#include <string>
#include <vector>

namespace klr::cli {

struct Options {
    bool cps = false;       // --model cps
    bool maker = false;     // --maker
    bool answerOk = true;   // --answer ok|cancel
    std::string port;       // --port N
    std::string device;     // --device PATH
    bool highSpeed = true;  // --speed high|normal
    std::string output;     // -o OUT
    std::string trace;      // --trace FILE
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
int RunIdentify(const Options& options, const Args& args);
int RunRead(const Options& options, const Args& args);
int RunWrite(const Options& options, const Args& args);
// ports: exit 0; ports --find: 0 when found, kExitNotFound when the time ran out,
// kExitInterrupted when interrupted.
constexpr int kExitNotFound = 1;
constexpr int kExitInterrupted = 130;
int RunPorts(const Options& options, const Args& args);

}  // namespace klr::cli
