// import FILE PAGE IN.csv -o OUT: CSV records applied to a table page through the cell handler,
// all or nothing.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/model_session.h"
#include "apps/klr52m-cli/page_session.h"
#include "apps/klr52m-cli/text_file.h"

namespace klr::cli {

namespace {

struct ImportArgs {
    std::string file;
    std::string page;
    std::string csv;
};

// Reads the CSV, opens the page, and lets ApplyPageCsv apply every record. The model is saved only
// when no record was refused.
int RunImport(const Options& options, const ImportArgs& a) {
    // Kept in positional order, so args[0] is FILE, args[1] PAGE and args[2] the CSV path.
    const std::vector<std::string> args = {a.file, a.page, a.csv};
    std::string csv;
    // The CSV is read before the page is opened, so a missing CSV fails with kExitNoInput without
    // touching FILE.
    if (!ReadTextFile(args[2], csv)) return kExitNoInput;
    PageSession session(options);
    // Any nonzero status from Open is returned as it stands.
    if (int rc = session.Open(args[0], args[1])) return rc;
    std::vector<CsvError> errors =
        ApplyPageCsv(csv, session.Page(), session.Table(), session.Sheets(), session.Model().Handler());
    for (const CsvError& e : errors) {
        std::string column = e.column.empty() ? "" : ", column '" + e.column + "'";
        std::fprintf(stderr, "klr52m-cli: %s line %d%s: %s\n", args[2].c_str(), e.line, column.c_str(),
                     e.reason.c_str());
    }
    // Any error at all stops here, before Save is reached. That is what keeps the command all or
    // nothing.
    if (!errors.empty()) {
        std::fprintf(stderr, "klr52m-cli: nothing written to '%s'\n", options.output.c_str());
        return kExitEditRefused;
    }
    // SaveStatus turns Save's result into the exit status.
    return SaveStatus(session.Model().Save(options.output));
}

}  // namespace

void AddImportCommand(CommandLine& cli) {
    auto args = std::make_shared<ImportArgs>();
    CLI::App& command =
        cli.Add("import", "apply a CSV file to a table page through the cells' own checks, all or nothing",
                "klr52m-cli import radio.hcf 'Conventional Channels' channels.csv -o new.hcf",
                [&options = cli.options(), args] { return RunImport(options, *args); });
    command.add_option("FILE", args->file, "clone data file to start from")->required();
    command.add_option("PAGE", args->page, "the page: its title in the tree or its sheet name")->required();
    command.add_option("CSV", args->csv, "CSV file with the page's column captions as its header")
        ->required();
    cli.AddOutput(command, "clone data file to save the result in", true);
}

}  // namespace klr::cli
