// restore BACKUP: writes a backup back into the radio it came from, as it is: no warning check
// (the data came from the radio), but the model and identity checks of every write, a backup of
// what the radio holds now, and the read-back.
#include <cstdio>

#include "apps/klr52m-cli/clone_session.h"
#include "platform/ui_services.h"
#include "shell/backups.h"
#include "shell/file_open.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

int RunRestore(const Options& options, const Args& args) {
    if (args.size() != 1) return UsageError("restore takes one BACKUP file");
    cmcEeprom image(kImageSize);
    if (LoadCloneFile(args[0], image) != FileErr::None) return kExitFileFailed;
    const std::string identity = BackupIdentity(args[0]);
    if (identity.empty() && !options.otherRadio) {
        std::fprintf(
            stderr,
            "klr52m-cli: '%s' is not named as a backup (DATE-TIME-SERIAL.hcf), so its radio is unknown; "
            "--other-radio writes it anyway\n",
            args[0].c_str());
        return kExitNotWritten;
    }
    cmcGTex& texts = cmcGTex::Current();
    const std::string question = "Write the backup '" + args[0] + "' back into the radio?\n\n" +
                                 "Everything the radio holds now is replaced by the backup's data.";
    if (Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), question, MsgIcon::Warning,
                        MsgButtons::OkCancel) != MsgAnswer::Ok)
        return kExitNotWritten;
    CloneSession session;
    if (!session.Setup(options)) return 64;
    SafeWriteOptions safe;
    safe.maker = options.maker;
    safe.backup = options.backup;
    safe.verify = options.verify;
    if (!options.otherRadio) safe.requiredIdentity = identity;
    cmcEeprom readBack;
    SafeWriteResult result = session.WriteSafely(image, safe, readBack);
    if (!result.backupPath.empty())
        std::printf("backup of the radio's data: %s\n", result.backupPath.c_str());
    switch (result.stage) {
    case SafeWriteStage::Done: break;
    case SafeWriteStage::OtherRadio:
        std::fprintf(stderr, "klr52m-cli: nothing written: %s --other-radio writes it anyway\n",
                     result.error.c_str());
        return kExitNotWritten;
    case SafeWriteStage::BackupSave:
        std::fprintf(stderr, "klr52m-cli: nothing written: %s\n", result.error.c_str());
        return kExitBackupFailed;
    case SafeWriteStage::Verify:
        std::fprintf(stderr,
                     "klr52m-cli: verify failed: the radio holds other data than was written at 0x%04X\n",
                     result.differingAddresses.front());
        return kExitVerifyFailed;
    default: return static_cast<int>(result.code);
    }
    std::printf("restored %s into the radio\n", args[0].c_str());
    return 0;
}

}  // namespace klr::cli
