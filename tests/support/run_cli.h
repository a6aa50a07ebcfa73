// Runs the built klr52m-cli as a separate program and collects what it prints.
#pragma once

#include <string>

namespace klr::test {

struct CliRun {
    int status;  // exit status, -1 when the program did not exit normally
    std::string output;
};

enum class CliStderr { Merged, Dropped };

// args is shell text (quote paths yourself); envPrefix goes before the program, e.g. "env -u DISPLAY".
CliRun RunCli(const std::string& args, CliStderr err = CliStderr::Merged, const std::string& envPrefix = {});

}  // namespace klr::test
