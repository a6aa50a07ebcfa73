// Maker mode: access code, command-line switch and the controller's EnterMakerMode.
#include "shell/maker_mode.h"

#include <cctype>

#include "platform/ui_services.h"
#include "shell/controller.h"
#include "texts/overlay_texts.h"

namespace klr {

// The characters are lower-cased, so the code may be typed in any case.
bool AccessCodeBuffer::Type(char ch) {
    typed_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    // Only the last kCode.size() characters are kept, so the code matches wherever it ends;
    // anything typed before it falls off the front.
    if (typed_.size() > kCode.size()) typed_.erase(0, typed_.size() - kCode.size());
    return typed_ == kCode;
}

bool HasMakerSwitch(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        // Arguments of another length are skipped before any character is compared; only the
        // argument is lower-cased, since kMakerSwitch is already lower-case.
        if (arg.size() != kMakerSwitch.size()) continue;
        bool same = true;
        for (size_t i = 0; i < arg.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(arg[i])) == kMakerSwitch[i];
        }
        if (same) return true;
    }
    return false;
}

void indMain::AboutKey(char ch) {
    if (accessCode_.Type(ch)) EnterMakerMode();
}

void indMain::EnterMakerMode() {
    // Entering twice does nothing. The warning must be answered with OK, and the tree is rebuilt
    // so the maker pages appear in it.
    if (MakerMode) return;
    if (Ui().MessageBox(texts_.GetText("GI_Sys_AppTitle", 0), texts_.GetWholeText("GI_Mess_Maker_Caution"),
                        MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    MakerMode = true;
    RebuildTree();
    if (frame_) frame_->ShowMakerPanel(texts_.GetText("GI_StatusPanel_Maker", 0));
}

}  // namespace klr
