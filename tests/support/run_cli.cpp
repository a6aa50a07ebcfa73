// klr52m-cli runs for end-to-end tests.
#include "tests/support/run_cli.h"

#include <sys/wait.h>

#include <cstdio>

#include "tests/support/temp_dir.h"

namespace klr::test {

CliRun RunCli(const std::string& args, CliStderr err, const std::string& envPrefix) {
    // popen runs the command through the shell, so args and envPrefix are parsed as shell text,
    // and standard error is merged or discarded by the redirection appended here.
    std::string command = (envPrefix.empty() ? "" : envPrefix + " ") + BinDir() + "klr52m-cli " + args +
                          (err == CliStderr::Merged ? " 2>&1" : " 2>/dev/null");
    CliRun run{-1, {}};
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) run.output += buf;
    int raw = pclose(p);
    // pclose returns a wait status; a child ended by a signal gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace klr::test
