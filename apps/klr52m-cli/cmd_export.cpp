// export FILE PAGE -o OUT.csv: a table page as CSV.
#include <CLI/CLI.hpp>
#include <memory>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/page_session.h"
#include "apps/klr52m-cli/text_file.h"

namespace klr::cli {

namespace {

// args[0] is the file and args[1] the page. Open returns a non-zero exit status on failure and
// that status is passed on; the CSV is built from the page, its table and the session's cell
// handler, and a failed write gives kExitCannotCreate.
int RunExport(const Options& options, const std::vector<std::string>& args) {
    PageSession session(options);
    if (int rc = session.Open(args[0], args[1])) return rc;
    std::string csv = PageAsCsv(session.Page(), session.Table(), session.Model().Handler());
    return WriteTextFile(options.output, csv) ? kExitOk : kExitCannotCreate;
}

}  // namespace

void AddExportCommand(CommandLine& cli) {
    // The vector is sized 2 up front so that the two options can bind to elements 0 and 1; it is
    // never resized, so those references stay valid.
    auto args = std::make_shared<std::vector<std::string>>(2);
    CLI::App& command =
        cli.Add("export", "write a table page as CSV (columns as captioned, rows as labelled)",
                "klr52m-cli export radio.hcf 'Conventional Channels' -o channels.csv",
                [&options = cli.options(), args] { return RunExport(options, *args); });
    command.add_option("FILE", (*args)[0], "clone data file")->required();
    command.add_option("PAGE", (*args)[1], "the page: its title in the tree or its sheet name")->required();
    cli.AddOutput(command, "CSV file to write", true);
}

}  // namespace klr::cli
