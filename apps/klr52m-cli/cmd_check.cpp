// check FILE: the warning check; the pages with warnings, exit 1 when there are any.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/model_session.h"
#include "apps/klr52m-cli/page_titles.h"
#include "shell/warning_check.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// Opens the file through ModelSession, runs the warning check over the session's cell handler and
// prints the titles of the warning pages on stdout, one per line.
int RunCheck(const Options& options, const std::string& path) {
    ModelSession session(options);
    FileErr result = session.Open(path);
    // 1 is this command's answer for warnings.
    if (result == FileErr::FileOpen) return kExitNoInput;
    // Any other file error becomes the exit status as its own numeric FileErr value.
    if (result != FileErr::None) return static_cast<int>(result);
    std::vector<std::string> warned;
    bool clean = RunWarningCheckList(session.Handler(), cmcGTex::Current(), nullptr, warned);
    for (const std::string& title : PageTitles(warned)) std::printf("%s\n", title.c_str());
    return clean ? kExitOk : kExitWarnings;
}

}  // namespace

void AddCheckCommand(CommandLine& cli) {
    // The path lives in a shared_ptr so that the option binding and the callback both reach the
    // same string after AddCheckCommand returns; the callback holds the CommandLine's options by
    // reference, so those must outlive it.
    auto file = std::make_shared<std::string>();
    CLI::App& command = cli.Add("check", "the warning check: list the pages whose data holds warnings",
                                "klr52m-cli check radio.hcf",
                                [&options = cli.options(), file] { return RunCheck(options, *file); });
    command.add_option("FILE", *file, "clone data file")->required();
}

}  // namespace klr::cli
