// indMain's backups: the folder opened for the user, and a chosen backup written back into the
// radio as it is.
#include <filesystem>

#include "shell/controller.h"
#include "shell/file_open.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr {

void indMain::OpenBackupsFolder() {
    // Before the first write there is no folder yet: it is made, so the file manager opens it.
    std::error_code ec;
    std::filesystem::create_directories(backupFolder_, ec);
    if (ec) {
        Ask(FormatText(texts_.GetText("GI_Mess_Backup_NoFolder", 0), backupFolder_) + "\n" + ec.message() +
                ".",
            MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    if (frame_) frame_->OpenFolder(backupFolder_);
}

void indMain::RestoreBackup() {
    CommitEdit();
    if (!frame_ || clone_.IsBusy()) return;
    const std::vector<BackupEntry> backups = ListAllBackups(backupFolder_);
    if (backups.empty()) {
        Ask(FormatText(texts_.GetText("GI_Mess_Restore_NoBackups", 0), backupFolder_), MsgIcon::Information,
            MsgButtons::Ok);
        return;
    }
    if (auto path = frame_->ChooseBackup(backups)) RestoreBackup(*path);
}

void indMain::RestoreBackup(const std::string& path) {
    if (clone_.IsBusy()) return;
    // As the radio sent it: no conformance, no warning check. The file code names a failure.
    restoreImage_.SetSize(kImageSize);
    if (LoadCloneFile(path, restoreImage_) != FileErr::None) return;
    if (MakerMode && Ask(texts_.GetWholeText("GI_Mess_Maker_Caution"), MsgIcon::Warning,
                         MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    if (Ask(FormatText(texts_.GetWholeText("GI_Mess_Confirm_Restore"), path), MsgIcon::Warning,
            MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    SafeWriteOptions options;
    options.requiredIdentity = BackupIdentity(path);
    // A name that carries no radio is another radio's data until the user says otherwise.
    if (options.requiredIdentity.empty()) options.requiredIdentity = "unknown radio";
    StartSafeWrite(restoreImage_, options,
                   [this, path](const SafeWriteResult& result) { RestoreDone(path, result); });
}

void indMain::RestoreDone(const std::string& path, const SafeWriteResult& result) {
    if (result.stage != SafeWriteStage::OtherRadio) {
        CloneWriteDone(result, FormatText(texts_.GetWholeText("GI_Mess_Restore_Succeeded"), path));
        return;
    }
    lastWrite_ = result;
    if (Ask(result.error + "\n\n" + texts_.GetWholeText("GI_Mess_Restore_OtherRadio"), MsgIcon::Warning,
            MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // Started from the tick: this runs inside the finished write, which must not be replaced here.
    restoreAnyRadio_ = path;
}

void indMain::RestoreAnyRadio() {
    if (!restoreAnyRadio_ || clone_.IsBusy()) return;
    const std::string path = *restoreAnyRadio_;
    restoreAnyRadio_.reset();
    SafeWriteOptions options;
    StartSafeWrite(restoreImage_, options,
                   [this, path](const SafeWriteResult& result) { RestoreDone(path, result); });
}

}  // namespace klr
