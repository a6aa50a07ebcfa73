// --help and --version of the programs, answered before anything else starts (no window, no
// port, no settings).
#pragma once

#include <string>

namespace klr {

// "NAME VERSION", the project's version.
std::string VersionLine(const std::string& program);

// When argv asks for --help (or -h) or --version: the help text or the version line on
// standard output, and true (the program then ends with status 0).
bool AnswerInfoOptions(int argc, char** argv, const std::string& program, const std::string& help);

}  // namespace klr
