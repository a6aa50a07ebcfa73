// ports: the serial devices of this computer, as a table or JSON; ports --find: the unplug-and-
// replug finder, which names the cable and can keep it as a numbered port.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "platform/port_finder.h"
#include "platform/port_map.h"
#include "platform/serial_port.h"
#include "platform/serial_port_list.h"
#include "platform/settings_file.h"

namespace klr::cli {

namespace {

// The highest port number PortNumbers scans and the upper bound --map accepts.
constexpr int kHighestPort = 99;

// Written by the SIGINT handler and read by Find's loop. A volatile sig_atomic_t is the type a
// signal handler may write.
volatile std::sig_atomic_t gInterrupted = 0;

// The numbered ports (1-99) that reach this device.
std::vector<int> PortNumbers(const SerialPortInfo& port) {
    // A one-element list, so FindListedPort tests the resolved device against this port alone.
    std::vector<SerialPortInfo> one{port};
    std::vector<int> numbers;
    for (int n = 1; n <= kHighestPort; ++n) {
        const std::string device = SerialDeviceForPort(n, [](int m) { return MappedPortDevice({}, m); });
        if (FindListedPort(one, device)) numbers.push_back(n);
    }
    return numbers;
}

std::string Joined(const std::vector<int>& numbers) {
    std::string text;
    // Comma-joined with no spaces, e.g. {1, 3} gives "1,3". An empty list gives an empty cell.
    for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

std::string AccessText(const SerialPortInfo& port) {
    // Busy is reported before permission, so a port that is busy and not accessible reads "in use
    // by ...".
    if (port.Busy()) return "in use by " + DescribeHolders(port.holders);
    return port.accessible ? "ok" : "no permission";
}

void PrintTable(const std::vector<SerialPortInfo>& ports) {
    if (ports.empty()) {
        std::printf("No serial device is connected to this computer.\n");
        return;
    }
    // Seven cells per row, one for each header caption below.
    struct Row {
        std::string cells[7];
    };
    std::vector<Row> rows = {{{"PORT", "DEVICE", "NAME", "USB ID", "DRIVER", "ACCESS", "STABLE NAME"}}};
    for (const SerialPortInfo& p : ports) {
        rows.push_back(
            {{Joined(PortNumbers(p)), p.path, p.FriendlyName(), p.UsbId(), p.driver, AccessText(p), p.byId}});
    }
    // Each column's width is its longest cell, header included.
    std::size_t width[7] = {};
    for (const Row& r : rows) {
        for (int c = 0; c < 7; ++c) width[c] = std::max(width[c], r.cells[c].size());
    }
    for (const Row& r : rows) {
        std::string line;
        for (int c = 0; c < 7; ++c) {
            line += r.cells[c];
            // Every column but the last is padded to its width plus two spaces, e.g. width 6 and
            // cell "1" gives 7 spaces. Trailing spaces are trimmed after, for rows whose last
            // cells are empty.
            if (c < 6) line += std::string(width[c] - r.cells[c].size() + 2, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::printf("%s\n", line.c_str());
    }
}

void PrintJson(const std::vector<SerialPortInfo>& ports) {
    nlohmann::json list = nlohmann::json::array();
    for (const SerialPortInfo& p : ports) {
        nlohmann::json holders = nlohmann::json::array();
        // A port with no holders gets an empty array, not a missing key.
        for (const PortHolder& h : p.holders) holders.push_back({{"pid", h.pid}, {"name", h.name}});
        list.push_back({{"device", p.path},
                        {"stable_name", p.byId},
                        {"ports", PortNumbers(p)},
                        {"name", p.FriendlyName()},
                        {"bus", p.bus},
                        {"driver", p.driver},
                        {"vendor_id", p.vendorId},
                        {"product_id", p.productId},
                        {"manufacturer", p.manufacturer},
                        {"product", p.product},
                        {"accessible", p.accessible},
                        {"busy", p.Busy()},
                        {"holders", holders}});
    }
    // Indented by 2. With no ports the output is "[]", unlike the table's sentence.
    std::printf("%s\n", list.dump(2).c_str());
}

// Follows the finder until it ends; the prompt is shown each time it changes.
int Find(int timeoutSeconds, int mapTo) {
    std::unique_ptr<SerialSystem> system = MakeSystemSerialSystem();
    // Seconds to milliseconds, e.g. the default 60 becomes 60000.
    PortFinder finder(*system, timeoutSeconds * 1000);
    // Reset so an interrupt from an earlier call cannot cancel this run.
    gInterrupted = 0;
    // The handler is installed only for the polling loop. The previous one is put back once the
    // loop ends.
    auto previous = std::signal(SIGINT, [](int) { gInterrupted = 1; });
    std::string shown;
    PortFinder::Stage stage = finder.Current();
    while (stage == PortFinder::Stage::WaitUnplug || stage == PortFinder::Stage::WaitPlug) {
        // The prompt is printed only when its text changes, so polling every 200 ms does not
        // repeat it.
        if (finder.Prompt() != shown) {
            shown = finder.Prompt();
            std::fprintf(stderr, "%s\n", shown.c_str());
        }
        // Cancel only asks. The loop goes on until Step reports a stage other than the two waiting
        // ones.
        if (gInterrupted) finder.Cancel();
        stage = finder.Step(200);
    }
    std::signal(SIGINT, previous);
    if (stage != PortFinder::Stage::Found) {
        std::fprintf(stderr, "%s\n", finder.Prompt().c_str());
        // A cancelled search gives 130. Any other non-found end means the time ran out.
        return stage == PortFinder::Stage::Cancelled ? kExitInterrupted : kExitCableNotFound;
    }
    const SerialPortInfo& port = finder.Found();
    // The found prompt goes to stdout, while the waiting prompts went to stderr.
    std::printf("%s\n", finder.Prompt().c_str());
    if (!port.byId.empty()) std::printf("Its stable name: %s\n", port.byId.c_str());
    // 0 means --map was not given. The option's range check keeps a given value between 1 and
    // kHighestPort.
    if (mapTo > 0) {
        const std::string settings = SettingsFile::DefaultPath();
        // Saves the found port's stable name as the device of port mapTo.
        if (!MapPortDevice({}, mapTo, StableName(port))) {
            std::fprintf(stderr, "klr52m-cli: the choice of device could not be saved in %s\n",
                         settings.c_str());
            return kExitCannotCreate;
        }
        std::printf("Port %d is now %s (in %s).\n", mapTo, StableName(port).c_str(), settings.c_str());
    } else {
        std::printf("Use it with --device %s, or keep it as port N with: klr52m-cli ports --find --map N\n",
                    StableName(port).c_str());
    }
    return 0;
}

void List(bool json) {
    std::unique_ptr<SerialSystem> system = MakeSystemSerialSystem();
    const std::vector<SerialPortInfo> ports = ListSerialPorts(*system);
    if (json) {
        PrintJson(ports);
    } else {
        PrintTable(ports);
    }
}

}  // namespace

void AddPortsCommand(CommandLine& cli) {
    struct PortsOptions {
        bool json = false;
        bool find = false;
        int timeout = 60;
        int mapTo = 0;
    };
    auto ports = std::make_shared<PortsOptions>();
    CLI::App& command =
        cli.Add("ports", "list the serial devices of this computer, or find the cable (--find)",
                "klr52m-cli ports --find --map 1", [ports] {
                    // --find runs the finder and returns its status. Otherwise the list is printed
                    // and the command always returns kExitOk.
                    if (ports->find) return Find(ports->timeout, ports->mapTo);
                    List(ports->json);
                    return kExitOk;
                });
    CLI::Option* json = command.add_flag("--json", ports->json, "the list as JSON, for scripts");
    CLI::Option* find = command.add_flag(
        "--find", ports->find, "unplug the cable and plug it in again: names the device that came back");
    // --find and --json cannot be given together.
    find->excludes(json);
    // --timeout and --map are accepted only together with --find.
    command.add_option("--timeout", ports->timeout, "--find gives up after S seconds (default 60)")
        ->type_name("S")
        ->check(CLI::Range(1, 3600))
        ->needs(find);
    command.add_option("--map", ports->mapTo, "--find keeps the device found as port N in the settings file")
        ->type_name("N")
        ->check(CLI::Range(1, kHighestPort))
        ->needs(find);
}

}  // namespace klr::cli
