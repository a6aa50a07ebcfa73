// klr52m-cli: global options, then one command; each command's file adds its own subcommand.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "platform/exe_path.h"
#include "platform/port_diagnosis.h"
#include "platform/ui_services.h"
#include "platform/version.h"
#include "shell/overlay_check.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// Help order; a new command is its file and one line here.
const AddCommandFn kCommands[] = {
    AddInfoCommand,     AddDumpCommand,   AddGetCommand,   AddEditCommand,    AddCheckCommand,
    AddExportCommand,   AddImportCommand, AddNewCommand,   AddDiffCommand,    AddPrintCommand,
    AddIdentifyCommand, AddReadCommand,   AddWriteCommand, AddRestoreCommand, AddPortsCommand,
};

const char* const kProgram = "klr52m-cli";

std::string RootFooter() {
    return std::string(
               "Ports:\n"
               "  --port N uses the device set for COM<N> in the settings file\n"
               "  $XDG_CONFIG_HOME/klr52m/settings.ini (default ~/.config/klr52m/settings.ini),\n"
               "  section [Software\\Zerk\\KL-R52M(MPT)\\Ports], for example COM3=\"/dev/ttyS0\";\n"
               "  else the environment variable KLR52M_COM<N>; else /dev/ttyUSB<N-1> (port 1 is\n"
               "  the first USB serial adapter). --device PATH names the device itself.\n"
               "  'klr52m-cli ports' lists the serial devices; 'ports --find' finds the cable.\n\n"
               "Exit status:\n") +
           ExitStatusText() + "\nRun 'klr52m-cli help COMMAND' for a command's options and an example.";
}

// Messages on stderr; an installation fault ends with this program's own status, one no file
// or clone result shares.
class CliUiServices : public StderrUiServices {
public:
    using StderrUiServices::StderrUiServices;
    void ShowFatal(const std::string& title, const std::string& text) override {
        StderrUiServices::ShowFatal(title, text);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(kExitInstallation);
    }
};

// The arguments with "help" (the first word that is no option or option value) turned into the
// --help option of the command that follows it, or of the program.
std::vector<std::string> HelpAsOption(int argc, char** argv, std::string& topic) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--data" || arg == "--model" || arg == "--answer") {
            ++i;
            continue;
        }
        if (!arg.empty() && arg[0] == '-') continue;
        if (arg == "help") {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < args.size()) topic = args[i];
            args.insert(args.begin() + static_cast<std::ptrdiff_t>(i < args.size() ? i + 1 : i), "--help");
        }
        break;
    }
    return args;
}

// The subcommand named on the command line, for pointing at its help.
std::string HelpPointer(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->parsed()) return std::string(kProgram) + " " + command->get_name() + " --help";
    }
    return std::string(kProgram) + " --help";
}

// One line on stderr: the standard output could not take what the command printed.
bool StdoutWritten() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const int err = errno;
    std::fprintf(stderr, "%s: writing to standard output failed: %s\n", kProgram,
                 err ? std::strerror(err) : "write error");
    return false;
}

}  // namespace

int UsageError(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
    return kExitUsage;
}

int Main(int argc, char** argv) {
    CLI::App app(
        "Reads, writes and edits the memory of a TR-R52M trunked radio through its clone "
        "cable, and works with its clone data files (.hcf).",
        kProgram);
    // Global options are taken after the command too.
    app.fallthrough();
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string(kProgram) + " " + KLR_VERSION,
                         "print the version and exit");
    app.footer(RootFooter());

    Options options;
    std::string dataFolder;
    app.add_option("--data", dataFolder, "folder of the program's data (overlay, initial files)")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--model", [&](const std::string& model) { options.cps = model == "cps"; },
           "radio model: mpt (default) or cps")
        ->type_name("MODEL")
        ->check(CLI::IsMember({"mpt", "cps"}));
    app.add_flag("--maker", options.maker, "maker mode: maker pages, and write sends the whole image");
    app.add_option_function<std::string>(
           "--answer",
           [&](const std::string& answer) {
               options.answerOk = answer == "ok";
               options.answered = true;
           },
           "answer to the program's OK/Cancel questions: ok (default) or cancel")
        ->type_name("ANSWER")
        ->check(CLI::IsMember({"ok", "cancel"}));

    CommandLine cli(app, options);
    for (AddCommandFn add : kCommands) add(cli);
    // Listed among the commands; "help [COMMAND]" is read as "[COMMAND] --help" before parsing.
    app.add_subcommand("help", "print this help, or a command's help (help COMMAND), and exit");
    std::string topic;
    std::vector<std::string> args = HelpAsOption(argc, argv, topic);
    if (!topic.empty()) {
        try {
            app.get_subcommand(topic);
        } catch (const CLI::OptionNotFound&) {
            return UsageError("no command named '" + topic + "' (see '" + kProgram + " --help')");
        }
    }
    std::reverse(args.begin(), args.end());  // the order CLI11 takes a vector in

    try {
        app.parse(args);
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help and --version, on stdout
    } catch (const CLI::ParseError& e) {
        return UsageError(std::string(e.what()) + " (see '" + HelpPointer(app) + "')");
    }
    SetPortVoice(PortVoice::CommandLine);
    std::function<int()> run = cli.Chosen();
    if (!run) return UsageError(std::string("a command is needed (see '") + kProgram + " --help')");

    if (!dataFolder.empty()) SetDataFolder(dataFolder);
    CliUiServices ui(options.answerOk);
    SetUi(&ui);
    if (std::string missing = MissingOverlayText(); !missing.empty()) {
        std::fprintf(stderr, "klr52m-cli: %s\n", missing.c_str());
        return kExitInstallation;
    }
    cmcGTex overlay(OverlayPath());
    cmcGTex::SetCurrent(&overlay);
    // An overlay without the program's texts stops it at once, as the window program does.
    overlay.GetText("GI_Sys_AppTitle", 0);
    CheckOverlayNumbers(overlay);
    int status = run();
    cmcGTex::SetCurrent(nullptr);
    SetUi(nullptr);
    if (!StdoutWritten() && status == kExitOk) status = kExitWriteFailed;
    return status;
}

}  // namespace klr::cli

int main(int argc, char** argv) { return klr::cli::Main(argc, argv); }
