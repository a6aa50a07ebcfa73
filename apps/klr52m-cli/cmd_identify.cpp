// identify: ask the radio on the port who it is and show its information block.
#include <cstdio>
#include <string>

#include "apps/klr52m-cli/clone_session.h"

namespace klr::cli {

namespace {

std::string Printable(const std::uint8_t* bytes, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += bytes[i] >= 32 && bytes[i] <= 126 ? static_cast<char>(bytes[i]) : ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

int RunIdentify(const Options& options, const Args& args) {
    if (!args.empty()) return UsageError("identify takes no arguments");
    CloneSession session;
    if (!session.Setup(options)) return 64;
    CloneCode code = session.Identify();
    if (code != CloneCode::Success) return static_cast<int>(code);
    const auto& info = session.RadioInfo();
    std::printf("model: TR-R52M\n");
    std::printf("revision: %d.%d\n", info[34] >> 4, info[34] & 15);
    std::printf("serial number: %s\n", Printable(info.data() + 37, 8).c_str());
    std::printf("comment 1: %s\n", Printable(info.data() + 2, 16).c_str());
    std::printf("comment 2: %s\n", Printable(info.data() + 18, 16).c_str());
    return 0;
}

}  // namespace klr::cli
