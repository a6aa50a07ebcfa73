// Help and version answers shared by the programs.
#include "platform/program_info.h"

#include <cstdio>

#include "platform/version.h"

namespace klr {

std::string VersionLine(const std::string& program) { return program + " " + KLR_VERSION; }

// Scans left to right, so the first of --help, -h or --version wins; "--" ends the scan, so any
// later words are never read as options.
bool AnswerInfoOptions(int argc, char** argv, const std::string& program, const std::string& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::fputs(help.c_str(), stdout);
            return true;
        }
        if (arg == "--version") {
            std::printf("%s\n", VersionLine(program).c_str());
            return true;
        }
    }
    return false;
}

}  // namespace klr
