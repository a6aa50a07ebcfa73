// diff A B: every cell that shows differently in two clone data files, then the differing bytes
// no such cell reads. Exit 0 when equal, 1 when different, 2 when a file cannot be compared.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/exit_status.h"
#include "model/app_state.h"
#include "shell/file_open.h"
#include "shell/image_compare.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

int RunDiff(const Options& options, const std::vector<std::string>& args) {
    cmcEeprom images[2] = {cmcEeprom(kImageSize), cmcEeprom(kImageSize)};
    for (int k = 0; k < 2; ++k) {
        // The file's own message (damaged, another model's data, too new) is already shown.
        if (OpenCloneFile(args[k], images[k]) != FileErr::None) {
            std::fprintf(stderr, "klr52m-cli: cannot compare '%s': the file was refused (see above).\n",
                         args[k].c_str());
            return kExitDiffTrouble;
        }
    }
    const int model = options.cps ? kModelCps : kModelMpt;
    cmcEeprom templ(kImageSize);
    const std::string initial = InitialFilePath(model);
    std::error_code ec;
    if (std::filesystem::exists(initial, ec)) LoadCloneFile(initial, templ);

    CompareSetup setup;
    setup.texts = &cmcGTex::Current();
    setup.templateImage = templ.Size() == kImageSize ? &templ : nullptr;
    setup.modelType = model;
    setup.makerPages = options.maker;
    ImageComparison comparison = CompareImages(setup, images[0], images[1]);
    for (const std::string& line : ComparisonAsText(comparison)) std::printf("%s\n", line.c_str());
    if (comparison.makerCells > 0)
        std::printf("%d differing cells on maker pages not shown (--maker shows them)\n",
                    comparison.makerCells);
    return comparison.equal ? kExitOk : kExitDiffDifferent;
}

}  // namespace

void AddDiffCommand(CommandLine& cli) {
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App& command =
        cli.Add("diff", "compare two clone data files: differing cells, then differing bytes of no cell",
                "klr52m-cli diff old.hcf new.hcf",
                [&options = cli.options(), files] { return RunDiff(options, *files); });
    command.add_option("A B", *files, "the two clone data files")->required()->expected(2);
}

}  // namespace klr::cli
