// write FILE: clone write of a clone data file into the radio, refused like the program's
// write when the data holds warnings; the radio's image is kept as a backup first and read back
// afterwards, unless told otherwise.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <vector>

#include "apps/klr52m-cli/clone_session.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/file_problem.h"
#include "apps/klr52m-cli/write_consent.h"
#include "platform/ui_services.h"
#include "shell/file_open.h"
#include "shell/image_compare.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// Looks up the message body by its text index and shows it under the program's title.
MsgAnswer Ask(const char* index, MsgIcon icon, MsgButtons buttons) {
    cmcGTex& texts = cmcGTex::Current();
    return Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), texts.GetWholeText(index), icon, buttons);
}

CompareSetup CompareSetupOf(indAppState& state) {
    CompareSetup setup;
    setup.texts = &cmcGTex::Current();
    // The template image is passed only when it has the full image size, otherwise null.
    setup.templateImage = state.TemplateImage.Size() == kImageSize ? &state.TemplateImage : nullptr;
    setup.modelType = state.ModelType;
    setup.makerPages = true;
    return setup;
}

// The first differing addresses, then the cells the differences show in.
void ReportVerifyFailure(indAppState& state, const cmcEeprom& readBack, const SafeWriteResult& result) {
    // AddressList formats the differing addresses named by the write result.
    std::fprintf(stderr, "klr52m-cli: verify failed: the radio holds other data than was written at %s\n",
                 AddressList(result.differingAddresses).c_str());
    // Compares what was written with what was read back, and prints each differing cell as
    // "written -> in the radio".
    for (const std::string& line :
         ComparisonAsText(CompareImages(CompareSetupOf(state), state.MainImage, readBack)))
        std::fprintf(stderr, "  written -> in the radio: %s\n", line.c_str());
}

// The steps run in order: open FILE, conform it, refuse on warnings, ask each question, then write
// safely. Each stage of the safe write maps to its own exit status.
int RunWrite(const Options& options, const std::string& path) {
    indAppState state;
    state.ModelType = options.cps ? kModelCps : kModelMpt;
    state.MakerMode = options.maker;
    FileErr opened = OpenCloneFile(path, state.MainImage);
    ReportFileProblem(path, opened);
    // A file that cannot be opened gives 66. Any other file error means unusable data and gives
    // 65.
    if (opened == FileErr::FileOpen) return kExitNoInput;
    if (opened != FileErr::None) return kExitDataRefused;
    // Conformed before the warning check, so the check sees the data as it would be written.
    ConformToTemplate(state);
    if (!PassesWarningCheck(state)) {
        Ask("GI_Mess_DataError", MsgIcon::Error, MsgButtons::Ok);
        return kExitWarnings;
    }
    // In maker mode the caution is asked first, then the write confirmation. Each must be answered
    // yes.
    std::vector<const char*> questions;
    if (options.maker) questions.push_back("GI_Mess_Maker_Caution");
    questions.push_back("GI_Mess_Confirm_CloneWrite");
    for (const char* question : questions) {
        switch (AskToOverwrite(options, options.yes, cmcGTex::Current().GetWholeText(question))) {
        case Consent::Yes: break;
        case Consent::No:
            std::fprintf(stderr, "klr52m-cli: not written: nothing was sent to the radio.\n");
            return kExitDeclined;
        // Without a terminal and without --yes, the command stops with the usage status.
        case Consent::NoTerminal:
            return UsageError(
                "write overwrites the radio and there is no terminal to ask: add --yes to go on (see "
                "'klr52m-cli write --help')");
        }
    }
    CloneSession session;
    session.Setup(options);
    const SafeWriteOptions safe = SafeWriteOptionsFor(options, state.MainImage, CompareSetupOf(state));
    cmcEeprom readBack;
    SafeWriteResult result = session.WriteSafely(state.MainImage, safe, readBack);
    // Checked before the stage, so an interrupted write gives 130 whatever stage it reached.
    if (session.Interrupted()) return kExitInterrupted;
    if (!result.backupPath.empty())
        std::printf("backup of the radio's data: %s\n", result.backupPath.c_str());
    switch (result.stage) {
    case SafeWriteStage::Done: break;
    case SafeWriteStage::BackupSave:
        std::fprintf(stderr, "klr52m-cli: nothing written: %s\n", result.error.c_str());
        return kExitCannotCreate;
    // Prints the first differing addresses and then the differing cells before returning 76.
    case SafeWriteStage::Verify: ReportVerifyFailure(state, readBack, result); return kExitVerifyFailed;
    case SafeWriteStage::RadioBlockKept: return ReportRadioBlockKept();
    default:
        // Only a failed backup read gets its own message. Every stage not handled above returns
        // the clone result code.
        if (result.stage == SafeWriteStage::BackupRead)
            std::fprintf(stderr,
                         "klr52m-cli: nothing written: the radio's data could not be read for the backup\n");
        return static_cast<int>(result.code);
    }
    // "and read it back unchanged" is added only when verify is on.
    std::printf("wrote %s into the radio%s\n", path.c_str(),
                options.verify ? " and read it back unchanged" : "");
    return kExitOk;
}

}  // namespace

void AddWriteCommand(CommandLine& cli) {
    auto file = std::make_shared<std::string>();
    CLI::App& command = cli.Add("write", "clone write: copy a clone data file into the radio",
                                "klr52m-cli write radio.hcf --port 1 --yes",
                                [&options = cli.options(), file] { return RunWrite(options, *file); });
    command.add_option("FILE", *file, "clone data file to write")->required();
    cli.AddPortOptions(command);
    command.add_flag("-y,--yes", cli.options().yes,
                     "answer yes to the question before the radio is overwritten");
    AddSafeWriteOptions(command, cli.options(), "FILE's");
}

}  // namespace klr::cli
