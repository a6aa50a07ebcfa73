// restore BACKUP: writes a backup back into the radio it came from, as it is: no warning check
// (the data came from the radio), but the model and identity checks of every write, a backup of
// what the radio holds now, and the read-back.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "apps/klr52m-cli/clone_session.h"
#include "apps/klr52m-cli/exit_status.h"
#include "apps/klr52m-cli/write_consent.h"
#include "platform/ui_services.h"
#include "shell/backups.h"
#include "shell/file_open.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

int RunRestore(const Options& options, const std::vector<std::string>& args) {
    cmcEeprom image(kImageSize);
    // Any load failure gives kExitNoInput, whatever its cause.
    if (LoadCloneFile(args[0], image) != FileErr::None) return kExitNoInput;
    // Taken from the file's name. It is empty when the name does not follow the backup naming, and
    // then the radio cannot be checked.
    const std::string identity = BackupIdentity(args[0]);
    // A backup whose radio is unknown is refused unless --other-radio is given, with status
    // kExitWarnings.
    if (identity.empty() && !options.otherRadio) {
        std::fprintf(
            stderr,
            "klr52m-cli: '%s' is not named as a backup (DATE-TIME-SERIAL.hcf), so its radio is unknown; "
            "--other-radio writes it anyway\n",
            args[0].c_str());
        return kExitWarnings;
    }
    cmcGTex& texts = cmcGTex::Current();
    const std::string question = "Write the backup '" + args[0] + "' back into the radio?\n\n" +
                                 "Everything the radio holds now is replaced by the backup's data.";
    // Only an Ok answer goes on. Any other answer ends with kExitDeclined before the port is set
    // up.
    if (Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), question, MsgIcon::Warning,
                        MsgButtons::OkCancel) != MsgAnswer::Ok)
        return kExitDeclined;
    CloneSession session;
    session.Setup(options);
    CompareSetup setup;
    setup.texts = &texts;
    setup.modelType = options.cps ? kModelCps : kModelMpt;
    setup.makerPages = true;
    SafeWriteOptions safe = SafeWriteOptionsFor(options, image, setup);
    // The identity is required only without --other-radio. WriteSafely can then stop at the
    // OtherRadio stage when another radio is connected.
    if (!options.otherRadio) safe.requiredIdentity = identity;
    cmcEeprom readBack;
    SafeWriteResult result = session.WriteSafely(image, safe, readBack);
    // Printed whenever a backup was made, even when a later stage fails.
    if (!result.backupPath.empty())
        std::printf("backup of the radio's data: %s\n", result.backupPath.c_str());
    switch (result.stage) {
    case SafeWriteStage::Done: break;
    case SafeWriteStage::OtherRadio:
        std::fprintf(stderr, "klr52m-cli: nothing written: %s --other-radio writes it anyway\n",
                     result.error.c_str());
        return kExitWarnings;
    case SafeWriteStage::RadioBlockKept: return ReportRadioBlockKept();
    case SafeWriteStage::BackupSave:
        std::fprintf(stderr, "klr52m-cli: nothing written: %s\n", result.error.c_str());
        return kExitCannotCreate;
    case SafeWriteStage::Verify:
        // The first differing address prints as four hex digits, e.g. 0x01A0.
        std::fprintf(stderr,
                     "klr52m-cli: verify failed: the radio holds other data than was written at 0x%04X\n",
                     result.differingAddresses.front());
        return kExitVerifyFailed;
    // Every other stage: the interrupt is checked here first, giving 130, otherwise the clone
    // result code is the status.
    default: return session.Interrupted() ? kExitInterrupted : static_cast<int>(result.code);
    }
    std::printf("restored %s into the radio\n", args[0].c_str());
    return kExitOk;
}

}  // namespace

void AddRestoreCommand(CommandLine& cli) {
    auto file = std::make_shared<std::vector<std::string>>();
    CLI::App& command =
        cli.Add("restore", "write a backup back into the radio it came from, as it is",
                "klr52m-cli restore ~/.local/share/klr52m/backups/20261213-101500-1234567.hcf --port 1",
                [&options = cli.options(), file] { return RunRestore(options, *file); });
    command.add_option("BACKUP", *file, "backup clone data file")->required()->expected(1);
    cli.AddPortOptions(command);
    command.add_flag("--other-radio", cli.options().otherRadio, "write a backup of another radio too");
    AddSafeWriteOptions(command, cli.options(), "the backup's");
}

}  // namespace klr::cli
