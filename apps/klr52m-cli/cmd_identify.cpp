// identify: ask the radio on the port who it is and show its information block.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "apps/klr52m-cli/clone_session.h"
#include "apps/klr52m-cli/exit_status.h"

namespace klr::cli {

namespace {

// Turns every byte outside printable ASCII (32-126) into a space, then trims trailing spaces. A
// fixed-width field padded with zeros or spaces therefore prints without its padding.
std::string Printable(const std::uint8_t* bytes, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += bytes[i] >= 32 && bytes[i] <= 126 ? static_cast<char>(bytes[i]) : ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

int RunIdentify(const Options& options) {
    CloneSession session;
    session.Setup(options);
    CloneCode code = session.Identify();
    // The interrupt is checked before the code, so Ctrl-C gives status 130 whatever code Identify
    // returned.
    if (session.Interrupted()) return kExitInterrupted;
    // The clone result code itself is the exit status.
    if (code != CloneCode::Success) return static_cast<int>(code);
    const auto& info = session.RadioInfo();
    std::printf("model: TR-R52M\n");
    // The byte's high and low nibbles print as major and minor, e.g. 0x12 gives "1.2".
    std::printf("revision: %d.%d\n", info[34] >> 4, info[34] & 15);
    std::printf("serial number: %s\n", Printable(info.data() + 37, 8).c_str());
    std::printf("comment 1: %s\n", Printable(info.data() + 2, 16).c_str());
    std::printf("comment 2: %s\n", Printable(info.data() + 18, 16).c_str());
    return kExitOk;
}

}  // namespace

void AddIdentifyCommand(CommandLine& cli) {
    CLI::App& command =
        cli.Add("identify", "ask the radio who it is: model, revision, serial number, comments",
                "klr52m-cli identify --port 1", [&options = cli.options()] { return RunIdentify(options); });
    cli.AddPortOptions(command);
}

}  // namespace klr::cli
