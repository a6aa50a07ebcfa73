// write FILE: clone write of a clone data file into the radio, refused like the program's
// write when the data holds warnings.
#include <cstdio>

#include "apps/klr52m-cli/clone_session.h"
#include "platform/ui_services.h"
#include "shell/file_open.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

MsgAnswer Ask(const char* index, MsgIcon icon, MsgButtons buttons) {
    cmcGTex& texts = cmcGTex::Current();
    return Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), texts.GetWholeText(index), icon, buttons);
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
    CloneCode code = session.Write(state.MainImage, options.maker);
    if (code != CloneCode::Success) return static_cast<int>(code);
    std::printf("wrote %s into the radio\n", args[0].c_str());
    return 0;
}

}  // namespace klr::cli
