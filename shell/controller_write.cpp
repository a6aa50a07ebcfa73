// indMain's answer to a finished safe write: the success message with the backup's path, or
// what stopped it. The clone manager has already shown the clone failures.
#include <cstdio>

#include "shell/controller.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

std::string Text(cmcGTex& texts, const std::string& index, const std::string& fallback) {
    return texts.Exists(index) ? texts.GetWholeText(index) : fallback;
}

}  // namespace

void indMain::CloneWriteDone(const SafeWriteResult& result, const std::string& success) {
    lastWrite_ = result;
    const std::string backup =
        result.backupPath.empty()
            ? std::string()
            : "\n\n" + FormatText(Text(texts_, "GI_Mess_Backup_SavedAt", "The radio's previous data: %s"),
                                  result.backupPath);
    switch (result.stage) {
    case SafeWriteStage::Done:
        CloseSheet();
        Ask(success + backup, MsgIcon::Information, MsgButtons::Ok);
        break;
    case SafeWriteStage::BackupSave:
        Ask(result.error + "\n\n" + Text(texts_, "GI_Mess_Backup_NothingWritten", "Nothing was written."),
            MsgIcon::Error, MsgButtons::Ok);
        break;
    case SafeWriteStage::RadioBlockKept:
        Ask(Text(texts_, "GI_Mess_Maker_AlignmentKept", "Nothing was written.") + backup,
            MsgIcon::Information, MsgButtons::Ok);
        break;
    case SafeWriteStage::Verify: {
        std::string addresses;
        for (size_t k = 0; k < result.differingAddresses.size() && k < 8; ++k) {
            char text[16];
            std::snprintf(text, sizeof text, "%s0x%04X", k ? ", " : "", result.differingAddresses[k]);
            addresses += text;
        }
        Ask(FormatText(Text(texts_, "GI_Mess_Verify_Failed",
                            "The radio holds other data than was written, at %s. Write again, or check the "
                            "radio and the cable."),
                       addresses) +
                backup,
            MsgIcon::Error, MsgButtons::Ok);
        break;
    }
    default:
        // The manager showed the clone failure; the backup, when one was made, is named.
        if (!backup.empty()) Ask(backup.substr(2), MsgIcon::Information, MsgButtons::Ok);
        break;
    }
}

}  // namespace klr
