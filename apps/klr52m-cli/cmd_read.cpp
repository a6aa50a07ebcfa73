// read -o OUT: clone read from the radio into a clone data file.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "apps/klr52m-cli/clone_session.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/file_problem.h"
#include "shell/file_open.h"
#include "shell/recovered_read.h"

namespace klr::cli {

namespace {

int RunRead(const Options& options) {
    CloneSession session;
    session.Setup(options);
    indAppState state;
    // The image is read into a fresh state whose model type and maker mode come from the options.
    state.ModelType = options.cps ? kModelCps : kModelMpt;
    state.MakerMode = options.maker;
    CloneCode code = session.Read(state.MainImage);
    // The interrupt is checked before the code, so Ctrl-C gives 130 whatever code Read returned.
    if (session.Interrupted()) return kExitInterrupted;
    if (code != CloneCode::Success) return static_cast<int>(code);
    // As the program takes a read: conformed, then kept.
    ConformToTemplate(state);
    FileErr saved = SaveCloneFile(options.output, state.MainImage);
    if (saved != FileErr::None) {
        ReportFileProblem(options.output, saved);
        // When OUT cannot be saved, the image is kept in the recovery folder instead. An empty
        // path means that save failed too.
        const std::string kept = SaveRecoveredRead(state.MainImage);
        if (kept.empty()) {
            std::fprintf(stderr,
                         "klr52m-cli: the image read from the radio could not be saved in %s either.\n",
                         RecoveryFolder().c_str());
            // The image is saved nowhere: status 74.
            return kExitWriteFailed;
        }
        std::fprintf(stderr, "klr52m-cli: the image read from the radio was saved in %s instead.\n",
                     kept.c_str());
        // Saved only in the recovery folder. The status is still 73, because OUT was not created.
        return kExitCannotCreate;
    }
    // Reports the image's full size in bytes.
    std::printf("read %d bytes from the radio into %s\n", state.MainImage.Size(), options.output.c_str());
    return kExitOk;
}

}  // namespace

void AddReadCommand(CommandLine& cli) {
    CLI::App& command = cli.Add("read", "clone read: copy the radio's memory into a clone data file",
                                "klr52m-cli read --port 1 -o radio.hcf",
                                [&options = cli.options()] { return RunRead(options); });
    cli.AddOutput(command, "clone data file to save the radio's image in", true);
    cli.AddPortOptions(command);
}

}  // namespace klr::cli
