// The clone operations of the command line: identify first, then read or write, through the
// same clone manager, checks and driver the window program uses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "link/clone_manager.h"
#include "model/app_state.h"
#include "platform/serial_trace.h"
#include "shell/clone_write_workflow.h"

namespace klr::cli {

// The progress bar's line: "[####....]  12%  0:42 left", "estimating" before there is a time.
std::string ProgressLine(int filled, std::optional<int> secondsLeft);

// The image as the program keeps it: conformed against the model's initial file (when that is
// installed). False when there is no initial file to conform against.
bool ConformToTemplate(indAppState& state);
// The program's warning check on state.MainImage: true when no check cell warns; the titles of
// the pages that warn go to stderr.
bool PassesWarningCheck(indAppState& state);

class CloneSession {
public:
    CloneSession() = default;
    // Ends the serial trace and says when it is incomplete.
    ~CloneSession();
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    void Setup(const Options& options);
    CloneCode Identify();
    // image receives the radio's image on success only.
    CloneCode Read(cmcEeprom& image);
    // Sends 0x0080-0x1FFF, or the whole image in maker mode.
    CloneCode Write(const cmcEeprom& image, bool maker);
    // Ctrl-C or SIGTERM stopped the operation: the port is closed and what the radio holds now
    // has been said on stderr.
    bool Interrupted() const { return interrupted_; }
    // The write with its backup before and its verify after, as the options say.
    // readBack receives what the verify read received.
    SafeWriteResult WriteSafely(const cmcEeprom& image, const SafeWriteOptions& options, cmcEeprom& readBack);
    const std::array<std::uint8_t, kRadioInfoSize>& RadioInfo() const { return radioInfo_; }
    const std::string& Device() const { return device_; }

private:
    // what: the radio's state should the user stop this step.
    CloneCode Run(const std::function<bool(indCloneMan::Continuation)>& start, const char* whenStopped);

    SleepLoopScheduler scheduler_;
    SerialTrace trace_;  // outlives the manager, whose port writes to it
    std::unique_ptr<indCloneMan> manager_;
    std::unique_ptr<CloneProgressView> view_;
    std::array<std::uint8_t, kRadioInfoSize> radioInfo_{};
    int port_ = 1;
    bool highSpeed_ = true;
    std::string device_;
    bool finished_ = false;
    bool interrupted_ = false;
    CloneCode code_ = CloneCode::PortFailed;
};

}  // namespace klr::cli
