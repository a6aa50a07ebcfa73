// write FILE: clone write of a clone data file into the radio, refused like the program's
// write when the data holds warnings; the radio's image is kept as a backup first and read back
// afterwards, unless told otherwise.
#include <cstdio>

#include "apps/klr52m-cli/clone_session.h"
#include "platform/ui_services.h"
#include "shell/file_open.h"
#include "shell/image_compare.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

MsgAnswer Ask(const char* index, MsgIcon icon, MsgButtons buttons) {
    cmcGTex& texts = cmcGTex::Current();
    return Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), texts.GetWholeText(index), icon, buttons);
}

// The first differing addresses, then the cells the differences show in.
void ReportVerifyFailure(indAppState& state, const cmcEeprom& readBack, const SafeWriteResult& result) {
    std::string addresses;
    for (size_t k = 0; k < result.differingAddresses.size() && k < 8; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "%s0x%04X", k ? ", " : "", result.differingAddresses[k]);
        addresses += text;
    }
    if (result.differingAddresses.size() > 8) addresses += ", ...";
    std::fprintf(stderr, "klr52m-cli: verify failed: the radio holds other data than was written at %s\n",
                 addresses.c_str());
    CompareSetup setup;
    setup.texts = &cmcGTex::Current();
    setup.templateImage = state.TemplateImage.Size() == kImageSize ? &state.TemplateImage : nullptr;
    setup.modelType = state.ModelType;
    setup.makerPages = true;
    for (const std::string& line : ComparisonAsText(CompareImages(setup, state.MainImage, readBack)))
        std::fprintf(stderr, "  written -> in the radio: %s\n", line.c_str());
}

}  // namespace

int RunWrite(const Options& options, const Args& args) {
    if (args.size() != 1) return UsageError("write takes one FILE");
    indAppState state;
    state.ModelType = options.cps ? kModelCps : kModelMpt;
    state.MakerMode = options.maker;
    if (OpenCloneFile(args[0], state.MainImage) != FileErr::None) return kExitFileFailed;
    ConformToTemplate(state);
    if (!PassesWarningCheck(state)) {
        Ask("GI_Mess_DataError", MsgIcon::Error, MsgButtons::Ok);
        return kExitNotWritten;
    }
    if (options.maker &&
        Ask("GI_Mess_Maker_Caution", MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) {
        return kExitNotWritten;
    }
    if (Ask("GI_Mess_Confirm_CloneWrite", MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) {
        return kExitNotWritten;
    }
    CloneSession session;
    if (!session.Setup(options)) return 64;
    SafeWriteOptions safe;
    safe.maker = options.maker;
    safe.backup = options.backup;
    safe.verify = options.verify;
    cmcEeprom readBack;
    SafeWriteResult result = session.WriteSafely(state.MainImage, safe, readBack);
    if (!result.backupPath.empty())
        std::printf("backup of the radio's data: %s\n", result.backupPath.c_str());
    switch (result.stage) {
    case SafeWriteStage::Done: break;
    case SafeWriteStage::BackupSave:
        std::fprintf(stderr, "klr52m-cli: nothing written: %s\n", result.error.c_str());
        return kExitBackupFailed;
    case SafeWriteStage::Verify: ReportVerifyFailure(state, readBack, result); return kExitVerifyFailed;
    default:
        if (result.stage == SafeWriteStage::BackupRead)
            std::fprintf(stderr,
                         "klr52m-cli: nothing written: the radio's data could not be read for the backup\n");
        return static_cast<int>(result.code);
    }
    std::printf("wrote %s into the radio%s\n", args[0].c_str(),
                options.verify ? " and read it back unchanged" : "");
    return 0;
}

}  // namespace klr::cli
