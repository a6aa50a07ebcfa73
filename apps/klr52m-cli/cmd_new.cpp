// new -o OUT: the model's default image, conformed, as a clone data file.
#include <CLI/CLI.hpp>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"

namespace klr::cli {

namespace {

int RunNew(const Options& options) {
    ModelSession session(options);
    session.LoadTemplate();
    return SaveStatus(session.Save(options.output));
}

}  // namespace

void AddNewCommand(CommandLine& cli) {
    CLI::App& command = cli.Add("new", "write the model's default image to a new clone data file",
                                "klr52m-cli --model cps new -o blank.hcf",
                                [&options = cli.options()] { return RunNew(options); });
    cli.AddOutput(command, "clone data file to create", true);
}

}  // namespace klr::cli
