// The questions before a write, asked on the terminal or answered by options.
#include "apps/klr52m-cli/write_consent.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "apps/klr52m-cli/exit_status.h"
#include "platform/ui_services.h"
#include "shell/text_format.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

// The order is: the command's own option consents at once. --answer then uses a message box whose
// default is No, and only Yes consents. The terminal is asked next, when stdin is one, else
// NoTerminal.
Consent AskToOverwrite(const Options& options, bool given, const std::string& text) {
    if (given) return Consent::Yes;
    if (options.answered) {
        const MsgAnswer answer = Ui().MessageBox(cmcGTex::Current().GetText("GI_Sys_AppTitle", 0), text,
                                                 MsgIcon::Warning, MsgButtons::YesNoDefaultNo);
        return answer == MsgAnswer::Yes ? Consent::Yes : Consent::No;
    }
    if (::isatty(STDIN_FILENO) != 1) return Consent::NoTerminal;
    std::fprintf(stderr, "%s\nGo on? [y/N] ", text.c_str());
    std::fflush(stderr);
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin)) return Consent::No;
    return line[0] == 'y' || line[0] == 'Y' ? Consent::Yes : Consent::No;
}

// The lambda captures options and image by reference and setup by value. That is why options and
// image must outlive the write, while the setup passed in need not.
SafeWriteOptions SafeWriteOptionsFor(const Options& options, const cmcEeprom& image,
                                     const CompareSetup& setup) {
    SafeWriteOptions safe;
    safe.maker = options.maker;
    safe.backup = options.backup;
    safe.verify = options.verify;
    safe.overwriteRadioBlock = [&options, &image, setup](const cmcEeprom& radio) {
        // The overlay's template is filled with the list of what differs between the radio's block
        // and image.
        const std::string text = FormatText(cmcGTex::Current().GetWholeText("GI_Mess_Maker_OtherAlignment"),
                                            RadioBlockChangesText(setup, radio, image));
        // --overwrite-alignment is the option that answers yes here without asking.
        const Consent consent = AskToOverwrite(options, options.overwriteAlignment, text);
        // Nobody could be asked: the refusal still says what differs.
        if (consent == Consent::NoTerminal) std::fprintf(stderr, "%s\n", text.c_str());
        return consent == Consent::Yes;
    };
    return safe;
}

// "--no-backup{false}" stores false into backup when given. "--verify,!--no-verify" sets verify
// true or false. Unless a flag is given, options keep the values they already hold.
void AddSafeWriteOptions(CLI::App& command, Options& options, const std::string& source) {
    command.add_flag("--overwrite-alignment", options.overwriteAlignment,
                     "maker mode: replace the radio's identity and alignment even when they differ "
                     "from " +
                         source + " (asked otherwise)");
    command.add_flag("--no-backup{false}", options.backup,
                     "do not read and keep the radio's data in the backups folder first");
    command.add_flag("--verify,!--no-verify", options.verify,
                     "read the radio back after the write and compare (default: on)");
}

// A message on stderr, then kExitDeclined as the command's status.
int ReportRadioBlockKept() {
    std::fprintf(stderr,
                 "klr52m-cli: not written: the radio keeps its own identity and alignment (to replace them, "
                 "answer yes or add --overwrite-alignment)\n");
    return kExitDeclined;
}

}  // namespace klr::cli
