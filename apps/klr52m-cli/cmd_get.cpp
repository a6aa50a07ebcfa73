// get FILE ID...: the display text of each cell, as the sheet would draw it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/model_session.h"
#include "sheets/cell_obj.h"

namespace klr::cli {

namespace {

// Filled by CLI11 while the command line is parsed. RunGet reads it later, when the lambda
// registered in AddGetCommand runs.
struct GetArgs {
    std::string file;
    std::vector<std::string> cells;
};

// Opens FILE once, then asks the cell handler for each named cell in turn. It prints one line per
// cell, in the order the cells were given.
int RunGet(const Options& options, const GetArgs& args) {
    ModelSession session(options);
    FileErr result = session.Open(args.file);
    // The FileErr value itself becomes the exit status, so the clone data file numbers 1-9 reach
    // the shell unchanged.
    if (result != FileErr::None) return static_cast<int>(result);
    for (const std::string& name : args.cells) {
        cmcCellObj cell;
        // A malformed name ends the command at once with the usage status. Lines already printed
        // for earlier cells stay printed.
        if (!ParseCellIdentity(name, cell.category, cell.id, cell.index)) return kExitUsage;
        cmcCellCapsule request;
        // The request points at the loop's local cell, so it is only good within this pass of the
        // loop.
        request.cell = &cell;
        session.Handler().Handle(request, false);
        // A cell that warns gets a tab and the word after its text, e.g. a text of 145.500 prints
        // as "145.500\twarning".
        std::printf("%s%s\n", request.outText.c_str(), request.warning ? "\twarning" : "");
    }
    return kExitOk;
}

}  // namespace

void AddGetCommand(CommandLine& cli) {
    // Shared between the option bindings and the run lambda, so GetArgs outlives AddGetCommand and
    // the values parsed into it are the ones RunGet sees.
    auto args = std::make_shared<GetArgs>();
    CLI::App& command =
        cli.Add("get", "print the text of cells as their page shows it (a tab and 'warning' when it warns)",
                "klr52m-cli get radio.hcf CL_Person_OwnPrefix 'CT_Conv.CL_PersConv_FreqRx[3]'",
                [&options = cli.options(), args] { return RunGet(options, *args); });
    command.add_option("FILE", args->file, "clone data file")->required();
    command.add_option("ID", args->cells, "cell: [CATEGORY.]NAME[[INDEX]]")->required();
}

}  // namespace klr::cli
