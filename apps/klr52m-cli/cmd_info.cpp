// info FILE: open a clone data file as the program's Open does and summarise it.
#include <cstdio>

#include "apps/klr52m-cli/cli.h"

namespace klr::cli {

int RunInfo(const Options&, const Args& args) {
    if (args.size() != 1) return UsageError("info takes one FILE");
    std::fprintf(stderr, "klr52m-cli: info is not built yet\n");
    return 70;
}

}  // namespace klr::cli
