// The emulated radio as a child process for end-to-end tests, and a way to run the programs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace klr::test {

class RadioSim {
public:
    // Starts klr52m-radiosim with the arguments and waits for its port's path.
    explicit RadioSim(const std::vector<std::string>& args = {});
    ~RadioSim();  // stops it
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;

    bool Running() const { return pid_ > 0 && !path_.empty(); }
    const std::string& Path() const { return path_; }
    // Stops the radio and returns what it said on stderr.
    std::string Stop();
    // What it has said on stderr so far.
    std::string Said() const;

private:
    pid_t pid_ = -1;
    std::string path_;
    std::string errPath_;
};

struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs a program from the build's bin folder with the arguments (no shell involved); its
// standard output goes to stdoutTo instead when that is given (out then stays empty).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdoutTo = {});

}  // namespace klr::test
