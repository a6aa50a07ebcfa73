// ports: the serial devices of this computer, as a table or JSON; ports --find: the unplug-and-
// replug finder, which names the cable and can keep it as a numbered port.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "platform/port_finder.h"
#include "platform/port_map.h"
#include "platform/serial_port.h"
#include "platform/serial_port_list.h"
#include "platform/settings_file.h"

namespace klr::cli {

namespace {

constexpr int kHighestPort = 99;

volatile std::sig_atomic_t gInterrupted = 0;

// The numbered ports (1-99) that reach this device.
std::vector<int> PortNumbers(const SerialPortInfo& port) {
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
    for (int n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

std::string AccessText(const SerialPortInfo& port) {
    if (port.Busy()) return "in use by " + DescribeHolders(port.holders);
    return port.accessible ? "ok" : "no permission";
}

void PrintTable(const std::vector<SerialPortInfo>& ports) {
    if (ports.empty()) {
        std::printf("No serial device is connected to this computer.\n");
        return;
    }
    struct Row {
        std::string cells[7];
    };
    std::vector<Row> rows = {{{"PORT", "DEVICE", "NAME", "USB ID", "DRIVER", "ACCESS", "STABLE NAME"}}};
    for (const SerialPortInfo& p : ports) {
        rows.push_back(
            {{Joined(PortNumbers(p)), p.path, p.FriendlyName(), p.UsbId(), p.driver, AccessText(p), p.byId}});
    }
    std::size_t width[7] = {};
    for (const Row& r : rows) {
        for (int c = 0; c < 7; ++c) width[c] = std::max(width[c], r.cells[c].size());
    }
    for (const Row& r : rows) {
        std::string line;
        for (int c = 0; c < 7; ++c) {
            line += r.cells[c];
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
    std::printf("%s\n", list.dump(2).c_str());
}

// Follows the finder until it ends; the prompt is shown each time it changes.
int Find(int timeoutSeconds, int mapTo) {
    std::unique_ptr<SerialSystem> system = MakeSystemSerialSystem();
    PortFinder finder(*system, timeoutSeconds * 1000);
    gInterrupted = 0;
    auto previous = std::signal(SIGINT, [](int) { gInterrupted = 1; });
    std::string shown;
    PortFinder::Stage stage = finder.Current();
    while (stage == PortFinder::Stage::WaitUnplug || stage == PortFinder::Stage::WaitPlug) {
        if (finder.Prompt() != shown) {
            shown = finder.Prompt();
            std::fprintf(stderr, "%s\n", shown.c_str());
        }
        if (gInterrupted) finder.Cancel();
        stage = finder.Step(200);
    }
    std::signal(SIGINT, previous);
    if (stage != PortFinder::Stage::Found) {
        std::fprintf(stderr, "%s\n", finder.Prompt().c_str());
        return stage == PortFinder::Stage::Cancelled ? kExitInterrupted : kExitNotFound;
    }
    const SerialPortInfo& port = finder.Found();
    std::printf("%s\n", finder.Prompt().c_str());
    if (!port.byId.empty()) std::printf("Its stable name: %s\n", port.byId.c_str());
    if (mapTo > 0) {
        const std::string settings = SettingsFile::DefaultPath();
        if (!MapPortDevice({}, mapTo, StableName(port))) {
            std::fprintf(stderr, "klr52m-cli: the choice of device could not be saved in %s\n",
                         settings.c_str());
            return kExitFileFailed;
        }
        std::printf("Port %d is now %s (in %s).\n", mapTo, StableName(port).c_str(), settings.c_str());
    } else {
        std::printf("Use it with --device %s, or keep it as port N with: klr52m-cli ports --find --map N\n",
                    StableName(port).c_str());
    }
    return 0;
}

}  // namespace

int RunPorts(const Options& options, const Args& args) {
    (void)options;
    bool json = false;
    bool find = false;
    int timeout = 60;
    int mapTo = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The value after a flag as a number from lo to hi; -1 when it is not one.
        auto number = [&](int lo, int hi) {
            char* end = nullptr;
            long n = i + 1 < args.size() ? std::strtol(args[i + 1].c_str(), &end, 10) : 0;
            if (!end || *end || n < lo || n > hi) return -1;
            ++i;
            return static_cast<int>(n);
        };
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--find") {
            find = true;
        } else if (args[i] == "--timeout") {
            if ((timeout = number(1, 3600)) < 0) return UsageError("--timeout takes seconds (1-3600)");
        } else if (args[i] == "--map") {
            if ((mapTo = number(1, kHighestPort)) < 0)
                return UsageError("--map takes a port number from 1 to 99");
        } else {
            return UsageError("ports takes --json, or --find [--timeout S] [--map N]");
        }
    }
    if (find) return Find(timeout, mapTo);
    std::unique_ptr<SerialSystem> system = MakeSystemSerialSystem();
    const std::vector<SerialPortInfo> ports = ListSerialPorts(*system);
    if (json) {
        PrintJson(ports);
    } else {
        PrintTable(ports);
    }
    return 0;
}

}  // namespace klr::cli
