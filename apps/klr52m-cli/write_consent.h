// What write and restore share before the radio is overwritten: the questions, and the safe
// write's options taken from the command line.
#pragma once

#include <string>

#include "apps/klr52m-cli/cli.h"
#include "shell/clone_write_workflow.h"

namespace klr::cli {

enum class Consent { Yes, No, NoTerminal };

// A question before the radio is overwritten: answered yes by its option (given) and by
// --answer, else by the user at the terminal; nobody to ask otherwise.
Consent AskToOverwrite(const Options& options, bool given, const std::string& text);

// Backup, verify and the maker mode of the options; in maker mode a radio whose own identity and
// alignment differ from image's is overwritten only when --overwrite-alignment or the user says
// so. image and setup are used during the write and must outlive it.
SafeWriteOptions SafeWriteOptionsFor(const Options& options, const cmcEeprom& image,
                                     const CompareSetup& setup);

// --overwrite-alignment, --no-backup and --verify/--no-verify; source names what is written
// ("FILE's").
void AddSafeWriteOptions(CLI::App& command, Options& options, const std::string& source);

// The message of a maker write that left the radio's identity and alignment as they were, and
// its exit status.
int ReportRadioBlockKept();

}  // namespace klr::cli
