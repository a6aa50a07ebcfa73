// Emulated radio and program runs for end-to-end tests.
#include "tests/support/radio_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace klr::test {

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// mkstemp creates the file under a unique name, and only the name is kept; callers open it without
// O_CREAT, so the file must already exist.
std::string TempName(const char* tag) {
    std::string pattern = "/tmp/klr-" + std::string(tag) + "-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    return pattern;
}

// Runs argv with stdout to outFd and stderr to errFd; returns the child's pid.
pid_t Spawn(const std::vector<std::string>& argv, int outFd, int errFd) {
    // In the parent this returns the child's pid, or -1 when fork failed; only the child goes on
    // to redirect and exec.
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    // No terminal to answer questions, even when the tests run from one.
    if (int in = ::open("/dev/null", O_RDONLY); in >= 0) ::dup2(in, STDIN_FILENO);
    // Descriptors opened with O_CLOEXEC close at exec, but the dup2 copies on standard output and
    // standard error do not, so output still reaches the files.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    // Reached only when execv fails; _Exit skips exit handlers and buffers copied from the parent,
    // and 127 marks the failure.
    std::_Exit(127);
}

}  // namespace

RadioSim::RadioSim(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {BinDir() + "klr52m-radiosim"};
    argv.insert(argv.end(), args.begin(), args.end());
    int out[2];
    if (::pipe(out) != 0) return;
    errPath_ = TempName("sim-err");
    int err = ::open(errPath_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    pid_ = Spawn(argv, out[1], err);
    ::close(out[1]);
    ::close(err);
    // The parent's write end is already closed, so the read sees end of file once the simulator
    // exits instead of blocking.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // Reads until a newline arrives, a 5-second poll brings nothing, or the pipe ends; without a
    // newline path_ stays empty and Running is false.
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0) {
        char buf[256];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (auto end = line.find('\n'); end != std::string::npos) path_ = line.substr(0, end);
}

RadioSim::~RadioSim() { Stop(); }

// pid_ is reset after waiting, so a second call, such as the one from the destructor, sends no
// signal; errPath_ is cleared after reading, so later calls return empty text.
std::string RadioSim::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    std::string said;
    if (!errPath_.empty()) {
        said = Slurp(errPath_);
        ::unlink(errPath_.c_str());
        errPath_.clear();
    }
    return said;
}

std::string RadioSim::Said() const { return errPath_.empty() ? std::string() : Slurp(errPath_); }

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdoutTo) {
    std::vector<std::string> argv = {BinDir() + program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string outPath = TempName("out"), errPath = TempName("err");
    int out = ::open(stdoutTo.empty() ? outPath.c_str() : stdoutTo.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int err = ::open(errPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    pid_t pid = Spawn(argv, out, err);
    ::close(out);
    ::close(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ProgramRun run;
    // A child killed by a signal gives -1; with stdoutTo set, the unused temp file is still read,
    // which leaves out empty.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return run;
}

}  // namespace klr::test
