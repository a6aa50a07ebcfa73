// One line on stderr naming a clone data file and why it could not be used.
#pragma once

#include <string>

#include "image/clone_file.h"

namespace klr::cli {

// "klr52m-cli: PATH: <the system's reason>" for a file that could not be opened, read or written
// (call it straight after the failing call: loading and saving leave the system's reason in
// errno), and the file's own reason for content it refused.
void ReportFileProblem(const std::string& path, FileErr code);

}  // namespace klr::cli
