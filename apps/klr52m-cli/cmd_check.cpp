// check FILE: the warning check; the sheets with warnings, exit 1 when there are any.
#include <cstdio>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"
#include "shell/warning_check.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

int RunCheck(const Options& options, const Args& args) {
    if (args.size() != 1) return UsageError("check takes one FILE");
    ModelSession session(options);
    FileErr result = session.Open(args[0]);
    if (result != FileErr::None) return static_cast<int>(result);
    std::vector<std::string> warned;
    bool clean = RunWarningCheckList(session.Handler(), cmcGTex::Current(), nullptr, warned);
    for (const std::string& sheet : warned) std::printf("%s\n", sheet.c_str());
    return clean ? 0 : 1;
}

}  // namespace klr::cli
