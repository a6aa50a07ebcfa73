// fleet write / fleet read: many radios on many ports at once, each port a whole transfer of its
// own (write: backup, write, verify), a live table while they run, a summary and a CSV report.
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

#include "apps/klr52m-cli/clone_session.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/fleet_run.h"
#include "apps/klr52m-cli/model_session.h"
#include "apps/klr52m-cli/text_file.h"
#include "apps/klr52m-cli/write_consent.h"
#include "model/conform.h"
#include "platform/serial_port_list.h"
#include "shell/fleet_ports.h"
#include "shell/fleet_rows.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// Both subcommands fill this one struct; the template, rows and check fields are used by write
// only, outDir by read only.
struct FleetArgs {
    std::string templateFile;
    std::string rowsFile;
    std::vector<std::string> devices;
    std::string outDir;
    std::string report;
    bool check = false;
};

// Each error is prefixed with the rows file's path and printed as CsvErrorText renders it.
void PrintErrors(const std::string& path, const std::vector<CsvError>& errors) {
    for (const CsvError& e : errors)
        std::fprintf(stderr, "klr52m-cli: %s %s\n", path.c_str(), CsvErrorText(e).c_str());
}

// --devices as given, or with "auto" the USB cables discovered; the ports passed over are said.
std::vector<std::string> Devices(const std::vector<std::string>& given) {
    // Discovery happens only when the list is exactly one "auto" entry; "auto,/dev/ttyUSB0" is
    // passed through unchanged.
    if (given.size() != 1 || given[0] != "auto") return given;
    std::vector<std::string> left;
    // FleetPorts splits the listed serial ports into those taken and those passed over; each
    // passed-over port is reported with its reason.
    const std::vector<std::string> found = FleetPorts(ListSerialPorts(*MakeSystemSerialSystem()), left);
    for (const std::string& line : left) std::fprintf(stderr, "klr52m-cli: not taken: %s\n", line.c_str());
    if (found.empty()) std::fprintf(stderr, "klr52m-cli: --devices auto: no USB serial cable found\n");
    return found;
}

// Every row's device must be there before any radio is written.
std::vector<CsvError> MissingDevices(const FleetRows& fleet) {
    std::vector<CsvError> errors;
    for (const FleetRow& row : fleet.rows) {
        // stat only tests that the path exists; rows with an empty device are not checked here.
        // The errno text tells why, for example no such file or directory.
        struct stat st {};
        if (!row.device.empty() && ::stat(row.device.c_str(), &st) != 0)
            errors.push_back({row.line, "device", "'" + row.device + "': " + std::strerror(errno)});
    }
    return errors;
}

// The template with each row's values, checked as write checks a file; every fault reported.
bool RowImages(const Options& options, const FleetArgs& args, const FleetRows& fleet,
               std::deque<cmcEeprom>& images) {
    // Each row gets a fresh session, so it starts from the unchanged template rather than from the
    // previous row's edits. The warning check runs only when the row applied without errors, and
    // an image is appended even for a faulty row, so images stays in row order. A deque keeps
    // earlier elements in place as it grows.
    bool clean = true;
    for (const FleetRow& row : fleet.rows) {
        ModelSession session(options);
        if (session.Open(args.templateFile) != FileErr::None) return false;
        ReachableSheets sheets(session.Handler(), options.maker, options.cps);
        std::vector<CsvError> errors = ApplyFleetRow(fleet, row, sheets, session.Handler());
        Conform(session.App());
        if (errors.empty() && !PassesWarningCheck(session.App()))
            errors.push_back({row.line, "", "this radio's data holds warnings (the pages are listed above)"});
        PrintErrors(args.rowsFile, errors);
        clean = clean && errors.empty();
        images.emplace_back(kImageSize);
        images.back().Assign(session.App().MainImage);
    }
    return clean;
}

// One port per row, carrying its device and CSV line number, in the same order as the images.
std::vector<FleetPort> Ports(const FleetRows& fleet) {
    std::vector<FleetPort> ports;
    for (const FleetRow& row : fleet.rows) {
        FleetPort port;
        port.device = row.device;
        port.row = row.line;
        ports.push_back(port);
    }
    return ports;
}

// The table while the ports run on stdout, then the summary and the report; the exit status.
int RunBoard(const FleetArgs& args, FleetBoard& board, const char* fileCaption,
             const std::function<void(FleetBoard&, LiveTable&)>& run) {
    // The table is told whether stdout is a terminal, for example false when the output goes to a
    // file.
    LiveTable table(stdout, ::isatty(STDOUT_FILENO) == 1);
    run(board, table);
    const std::vector<FleetPort> ports = board.Snapshot();
    std::printf("\n%s", FleetSummary(ports, fileCaption).c_str());
    int failed = 0;
    // Every port not ending in Succeeded counts as failed; with 5 ports and 1 failure the line
    // reads "4 of 5 radios succeeded".
    for (const FleetPort& p : ports) failed += p.phase != FleetPhase::Succeeded;
    std::printf("%d of %zu radios succeeded\n", static_cast<int>(ports.size()) - failed, ports.size());
    // A report that cannot be written outranks both a stop request and failed radios.
    if (!args.report.empty() && !WriteTextFile(args.report, FleetReport(ports))) return kExitWriteFailed;
    if (CloneSession::StopRequested()) return kExitInterrupted;
    return failed ? kExitFleetFailed : kExitOk;
}

int RunFleetWrite(const Options& options, const FleetArgs& args) {
    // Maker mode writes each radio's own identity and alignment block: one template cannot
    // serve many radios there.
    if (options.maker)
        return UsageError("fleet write does not take --maker: write such radios one at a time");
    // The rows file is read first, so a missing file ends the command before the template is
    // opened.
    std::string csv;
    if (!ReadTextFile(args.rowsFile, csv)) return kExitNoInput;
    FleetRows fleet;
    {
        ModelSession check(options);
        const FileErr opened = check.Open(args.templateFile);
        if (opened == FileErr::FileOpen) return kExitNoInput;
        if (opened != FileErr::None) return kExitDataRefused;
    }
    // Every fault of every row is told before the run is refused.
    std::vector<CsvError> errors = ReadFleetRows(csv, fleet);
    // Parse errors, device assignment errors and missing devices are gathered into one list, then
    // printed together.
    for (const auto& more : {AssignDevices(fleet, Devices(args.devices)), MissingDevices(fleet)})
        errors.insert(errors.end(), more.begin(), more.end());
    PrintErrors(args.rowsFile, errors);
    std::deque<cmcEeprom> images;
    // RowImages is called first, so row faults are built and reported even when the CSV already
    // had errors.
    if (!RowImages(options, args, fleet, images) || !errors.empty()) {
        std::fprintf(stderr, "klr52m-cli: nothing was written to any radio.\n");
        return kExitDataRefused;
    }
    // --check stops after every check has passed and before the question is asked or any port is
    // opened.
    if (args.check) {
        std::printf("%zu radios' rows checked: ready to write\n", images.size());
        return kExitOk;
    }
    // options.yes, set by -y, answers the question; with no terminal and no --yes the command is a
    // usage error rather than a silent write.
    switch (
        AskToOverwrite(options, options.yes, cmcGTex::Current().GetWholeText("GI_Mess_Confirm_CloneWrite"))) {
    case Consent::Yes: break;
    case Consent::No:
        std::fprintf(stderr, "klr52m-cli: nothing was written to any radio.\n");
        return kExitDeclined;
    case Consent::NoTerminal:
        return UsageError(
            "fleet write overwrites the radios and there is no terminal to ask: add --yes to go on (see "
            "'klr52m-cli fleet write --help')");
    }
    // The board's ports follow the rows' order, matching images, so each port writes its own row's
    // image.
    FleetBoard board(Ports(fleet));
    return RunBoard(args, board, "BACKUP",
                    [&](FleetBoard& b, LiveTable& table) { FleetWrite(options, images, b, table); });
}

int RunFleetRead(const Options& options, const FleetArgs& args) {
    // Unlike write, read has no rows to take devices from, so --devices is required.
    if (args.devices.empty()) return UsageError("fleet read needs --devices LIST or --devices auto");
    const std::vector<std::string> devices = Devices(args.devices);
    // With auto and no cable found, the message was already printed by Devices.
    if (devices.empty()) return kExitNoInput;
    std::vector<FleetPort> ports;
    for (const std::string& device : devices) {
        FleetPort port;
        port.device = device;
        ports.push_back(port);
    }
    FleetBoard board(ports);
    return RunBoard(args, board, "SAVED AS",
                    [&](FleetBoard& b, LiveTable& table) { FleetRead(options, args.outDir, b, table); });
}

}  // namespace

void AddFleetCommand(CommandLine& cli) {
    auto args = std::make_shared<FleetArgs>();
    // The callback is created before the write subcommand exists; the shared pointer is filled
    // afterwards, and when the callback runs it dispatches on whether write was parsed, otherwise
    // read.
    auto write = std::make_shared<CLI::App*>();
    Options& options = cli.options();
    CLI::App& fleet =
        cli.Add("fleet", "many radios on many cables at once: fleet write (rows from a CSV) or fleet read",
                "klr52m-cli fleet write --template base.hcf --rows radios.csv --yes --report report.csv",
                [&options, args, write] {
                    return (*write)->parsed() ? RunFleetWrite(options, *args) : RunFleetRead(options, *args);
                });
    // Exactly one of write or read must be given, so the callback always finds one of them parsed.
    fleet.require_subcommand(1);
    CLI::App* w = fleet.add_subcommand(
        "write",
        "write the template, with each CSV row's cell values, to that row's radio: every port at once, each "
        "with a backup first and a read-back after");
    *write = w;
    w->footer(
        "The rows CSV: a header naming the cells as dump --cells names them, and optionally a 'device'\n"
        "column; then one row per radio. Rows without a device take the --devices entries in order.\n"
        "Every row is checked before the first radio is written.\n"
        "Example:\n  klr52m-cli fleet write --template base.hcf --rows radios.csv --yes");
    w->add_option("--template", args->templateFile, "clone data file every radio starts from")
        ->required()
        ->type_name("FILE");
    w->add_option("--rows", args->rowsFile, "CSV file: one row per radio (device and cell values)")
        ->required()
        ->type_name("CSV");
    w->add_flag("--check", args->check, "check the template and every row, then stop: nothing is written");
    // Bound directly to options.yes, the same flag AskToOverwrite reads.
    w->add_flag("-y,--yes", options.yes, "answer yes to the question before the radios are overwritten");
    CLI::App* r = fleet.add_subcommand("read", "back up every listed radio at once into a folder");
    r->footer("Example:\n  klr52m-cli fleet read --devices /dev/ttyUSB0,/dev/ttyUSB1 --out-dir backups");
    r->add_option("--out-dir", args->outDir,
                  "folder the radios' images are saved in (named by time and radio)")
        ->required()
        ->type_name("DIR");
    // Speed, devices and report are added to both subcommands and bound to the same fields; only
    // one subcommand runs, so they never collide.
    for (CLI::App* command : {w, r}) {
        cli.AddSpeedOption(*command);
        command
            ->add_option("--devices", args->devices,
                         "serial devices, comma-separated; auto: every USB serial cable this user may open")
            ->delimiter(',')
            ->type_name("LIST");
        command->add_option("--report", args->report, "also write the summary as CSV to this file")
            ->type_name("FILE");
    }
}

}  // namespace klr::cli
