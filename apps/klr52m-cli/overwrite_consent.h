// The question before a radio is overwritten, as write and fleet write ask it.
#pragma once

#include "apps/klr52m-cli/cli.h"
#include "platform/ui_services.h"

namespace klr::cli {

// An overlay message box answered as --answer says.
MsgAnswer Ask(const char* index, MsgIcon icon, MsgButtons buttons);

enum class Consent { Yes, No, NoTerminal };

// Answered by --yes or --answer, else by the user at the terminal; nobody to ask otherwise.
Consent AskToOverwrite(const Options& options, const char* index);

}  // namespace klr::cli
