// The exit-status table of klr52m-cli.
#include "apps/klr52m-cli/exit_status.h"

#include <cstdio>

namespace klr::cli {

namespace {

// Within one command no two causes share a status. The clone result codes (2-17) and the clone
// data file's numbers (1-9) are the ones scripts have relied on from the start.
const ExitStatusRow kRows[] = {
    {"0", "all", "success"},
    {"1", "check", "the data holds warnings (the pages are listed)"},
    {"1", "write", "not written: the data holds warnings (the pages are listed on stderr)"},
    {"1", "info dump get edit print", "FILE cannot be opened (missing, a folder, no permission)"},
    {"2", "info dump get edit print check", "FILE could not be read to the end"},
    {"3", "info dump get edit print check", "FILE is for another radio model"},
    {"4", "info dump get edit print check", "FILE is for another variant of the radio"},
    {"5", "info dump get edit print check", "FILE has an incompatible map revision"},
    {"6", "info dump get edit print check", "FILE is not in the clone data format"},
    {"7", "info dump get edit print check", "part of the radio's memory is missing from FILE"},
    {"8", "info dump get edit print check", "FILE does not hold valid data for this radio"},
    {"9", "info dump get edit print check", "FILE was made by a newer version"},
    {"2", "identify read write", "the port could not be opened"},
    {"5", "identify read write", "the radio stopped answering"},
    {"6", "identify read write", "the radio's answer could not be understood"},
    {"7", "read", "the radio sent a different number of data blocks"},
    {"8", "read", "not all of the radio's memory arrived"},
    {"9", "read", "the radio sent data outside the requested range"},
    {"10", "write", "the radio did not accept the write"},
    {"11", "identify read write", "the radio did not identify itself as a TR-R52M"},
    {"14", "identify read write", "the radio is not a compatible model"},
    {"15", "read", "the radio's memory is not valid TR-R52M data"},
    {"16", "read", "the radio's data is from a newer version"},
    {"17", "write", "the radio did not take the data (write it again before use)"},
    {"10", "edit", "a step was refused (the message says why); OUT is not written"},
    {"11", "edit", "a value was limited to what the cell takes (the note says how); OUT is saved"},
    {"1", "restore", "not written: the backup is of another radio, or not named as a backup (--other-radio)"},
    {"1", "diff", "the files differ (every difference is listed)"},
    {"2", "diff", "a file cannot be compared (missing, damaged or another model's data)"},
    {"1", "ports", "--find: no cable was unplugged and plugged in again before the time ran out"},
    {"20", "fleet",
     "one or more radios failed (the summary and --report say which and why); the others are done"},
    {"64", "all",
     "usage: unknown option, missing argument, bad value; write or fleet write without a terminal "
     "and without --yes"},
    {"65", "write", "FILE is not usable clone data (the message says why)"},
    {"65", "fleet write",
     "the template or the rows CSV has faults (each is listed): nothing was written to any radio"},
    {"66", "check write", "FILE cannot be opened (missing, a folder, no permission)"},
    {"66", "fleet write", "the template or the rows CSV cannot be opened"},
    {"66", "fleet read", "--devices auto found no USB serial cable"},
    {"69", "print", "this build cannot print (made without Qt)"},
    {"72", "all", "the program's own data files are missing or damaged"},
    {"73", "write restore", "the backup of the radio's data could not be saved: nothing was written"},
    {"73", "ports", "--find --map: the choice of port could not be saved in the settings file"},
    {"73", "read edit new print",
     "the output file cannot be created (read: the image is saved in "
     "the recovery folder, the message says where)"},
    {"74", "all",
     "writing an output failed (disk full, standard output closed, fleet: the --report file); read: the "
     "image could not be saved anywhere"},
    {"75", "write restore fleet",
     "not written: a question was answered no (maker mode: the radio keeps its own identity and "
     "alignment when they differ, unless --overwrite-alignment)"},
    {"76", "write restore", "verify: the radio holds other data than was written (the addresses are listed)"},
    {"130", "identify read write ports fleet", "interrupted (Ctrl-C or SIGTERM)"},
};

}  // namespace

// A span over the whole table in its written order. Statuses repeat across rows, so a status only
// has meaning together with a row's commands.
std::span<const ExitStatusRow> ExitStatuses() { return kRows; }

// One line per row, in table order and not sorted by status, e.g. the first row gives "  0    all:
// success".
std::string ExitStatusText() {
    std::string text;
    for (const ExitStatusRow& row : kRows) {
        // Two spaces, five columns and the terminating zero fit exactly in 8 chars. A status
        // longer than 5 characters would be cut by snprintf. Every status in the table has at most
        // 3 characters.
        char status[8];
        // The status is left-justified in 5 columns, e.g. "130" becomes "  130  ", so the command
        // names line up.
        std::snprintf(status, sizeof status, "  %-5s", row.status);
        // The commands are joined as one space-separated string, followed by ": " and the meaning.
        text += status + std::string(row.commands) + ": " + row.meaning + "\n";
    }
    return text;
}

}  // namespace klr::cli
