// The headless program's commands: the same core as the GUI, driven from a command line. Each
// command's file adds its own subcommand through one Add...Command function; main.cpp lists
// them in help order.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace klr::cli {

// Options more than one command takes; the global ones are given before or after the command.
struct Options {
    bool cps = false;                 // --model cps
    bool maker = false;               // --maker
    bool answerOk = true;             // --answer ok|cancel
    bool answered = false;            // --answer was given
    bool yes = false;                 // --yes
    int port = 0;                     // --port N (0: not given)
    std::string device;               // --device PATH
    bool highSpeed = true;            // --speed high|normal
    std::string output;               // -o OUT
    bool backup = true;               // --no-backup
    bool verify = true;               // --verify | --no-verify
    bool otherRadio = false;          // --other-radio
    bool overwriteAlignment = false;  // --overwrite-alignment
    std::string trace;                // --trace FILE
};

class CommandLine {
public:
    CommandLine(CLI::App& app, Options& options) : app_(app), options_(options) {}

    // A subcommand with its one-line summary, an example its help shows, and what it runs.
    CLI::App& Add(const std::string& name, const std::string& summary, const std::string& example,
                  std::function<int()> run);
    // -o OUT, required or not.
    void AddOutput(CLI::App& command, const std::string& what, bool required);
    // --port N, --device PATH, --speed high|normal, --trace FILE.
    void AddPortOptions(CLI::App& command);
    // --speed high|normal.
    void AddSpeedOption(CLI::App& command);

    Options& options() { return options_; }
    // The run function of the subcommand the parse chose; empty when none was.
    std::function<int()> Chosen() const;

private:
    CLI::App& app_;
    Options& options_;
    std::vector<std::pair<CLI::App*, std::function<int()>>> commands_;
};

using AddCommandFn = void (*)(CommandLine& cli);

void AddInfoCommand(CommandLine& cli);
void AddDumpCommand(CommandLine& cli);
void AddGetCommand(CommandLine& cli);
void AddEditCommand(CommandLine& cli);
void AddCheckCommand(CommandLine& cli);
void AddExportCommand(CommandLine& cli);
void AddImportCommand(CommandLine& cli);
void AddNewCommand(CommandLine& cli);
void AddDiffCommand(CommandLine& cli);
void AddPrintCommand(CommandLine& cli);
void AddIdentifyCommand(CommandLine& cli);
void AddReadCommand(CommandLine& cli);
void AddWriteCommand(CommandLine& cli);
void AddRestoreCommand(CommandLine& cli);
void AddPortsCommand(CommandLine& cli);
void AddFleetCommand(CommandLine& cli);

// Usage failures: message on stderr, exit status 64 (kExitUsage).
int UsageError(const std::string& text);

}  // namespace klr::cli
