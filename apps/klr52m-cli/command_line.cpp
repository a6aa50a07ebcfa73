// Building blocks the command files add their subcommands with.
#include <CLI/CLI.hpp>

#include "apps/klr52m-cli/cli.h"

namespace klr::cli {

// Registers the subcommand and keeps its run function, for Chosen to find after parsing.
CLI::App& CommandLine::Add(const std::string& name, const std::string& summary, const std::string& example,
                           std::function<int()> run) {
    CLI::App* command = app_.add_subcommand(name, summary);
    // The help footer reads "Example:" followed by the example, indented two spaces, on the next
    // line.
    command->footer("Example:\n  " + example);
    commands_.emplace_back(command, std::move(run));
    return *command;
}

void CommandLine::AddOutput(CLI::App& command, const std::string& what, bool required) {
    CLI::Option* option = command.add_option("-o,--output", options_.output, what)->type_name("OUT");
    // -o is required only when the caller asks for it. Otherwise options_.output keeps its earlier
    // value.
    if (required) option->required();
}

void CommandLine::AddPortOptions(CLI::App& command) {
    command
        .add_option("--port", options_.port,
                    "port number N (1-99): the settings file's COM<N> override, else $KLR52M_COM<N>, "
                    "else /dev/ttyUSB<N-1> (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, 99));
    command.add_option("--device", options_.device, "serial device to use instead of a port number")
        ->type_name("PATH");
    command
        .add_option_function<std::string>(
            "--speed", [this](const std::string& speed) { options_.highSpeed = speed == "high"; },
            "clone speed: high (38400 baud, default) or normal (9600 baud)")
        ->type_name("SPEED")
        ->check(CLI::IsMember({"high", "normal"}));
    command
        .add_option("--trace", options_.trace, "record every byte on the serial line in FILE (for support)")
        ->type_name("FILE");
}

// Returns the run function of the first subcommand parsed, in the order they were added. It
// returns an empty function when none was parsed, so the caller must test it before calling.
std::function<int()> CommandLine::Chosen() const {
    for (const auto& [command, run] : commands_) {
        if (command->parsed()) return run;
    }
    return {};
}

}  // namespace klr::cli
