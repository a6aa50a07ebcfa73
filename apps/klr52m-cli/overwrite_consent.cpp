// The overwrite question on the command line.
#include "apps/klr52m-cli/overwrite_consent.h"

#include <unistd.h>

#include <cstdio>

#include "texts/overlay_texts.h"

namespace klr::cli {

// The title comes from the overlay's GI_Sys_AppTitle and the body is the whole overlay text at
// index; the answer is whatever Ui().MessageBox returns.
MsgAnswer Ask(const char* index, MsgIcon icon, MsgButtons buttons) {
    cmcGTex& texts = cmcGTex::Current();
    return Ui().MessageBox(texts.GetText("GI_Sys_AppTitle", 0), texts.GetWholeText(index), icon, buttons);
}

// The order decides: --yes consents without asking. --answer goes through the message box, where
// only Ok consents. The terminal is asked only when stdin is one; otherwise NoTerminal lets the
// caller report that nobody could be asked.
Consent AskToOverwrite(const Options& options, const char* index) {
    if (options.yes) return Consent::Yes;
    if (options.answered)
        return Ask(index, MsgIcon::Warning, MsgButtons::OkCancel) == MsgAnswer::Ok ? Consent::Yes
                                                                                   : Consent::No;
    if (::isatty(STDIN_FILENO) != 1) return Consent::NoTerminal;
    std::fprintf(stderr, "%s\nGo on? [y/N] ", cmcGTex::Current().GetWholeText(index).c_str());
    std::fflush(stderr);
    char line[64] = {};
    // End of input or a read error refuses. Only the first character counts, so "yes" and "Y"
    // consent, while an empty line refuses (the N default).
    if (!std::fgets(line, sizeof line, stdin)) return Consent::No;
    return line[0] == 'y' || line[0] == 'Y' ? Consent::Yes : Consent::No;
}

}  // namespace klr::cli
