// indCloneMan: prepares the clone driver for the controller (port, speed, preambles, range),
// shows progress, runs the controller's checks on a result, reports a failure and continues.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "link/clone_driver.h"
#include "link/time_left.h"

namespace klr {

// Where the manager shows itself: the GUI's progress window, the CLI's bar, nothing in tests.
class CloneProgressView {
public:
    virtual ~CloneProgressView() = default;
    virtual void EnableMain(bool) {}
    virtual void OpenProgress() {}
    // filled: 0..32 cells of the progress figure.
    virtual void ShowProgress(int) {}
    // Whole seconds left; nothing while the estimate is not yet meaningful.
    virtual void ShowTimeLeft(std::optional<int>) {}
    virtual void CloseProgress() {}
};

// How clone messages speak of the port.
struct ClonePortWords {
    std::string port;                    // replaces "COM<n>" in the headline; empty: COM<n>
    std::string portLine;                // replaces the check-list's line about choosing the port
    bool checkListOnPortFailure = true;  // the cable check-list when the port did not open
};

class indCloneMan {
public:
    using Check = std::function<void(cloneResult& result)>;
    using Continuation = std::function<void(cloneResult& result)>;
    static constexpr int kCells = 32;
    static constexpr int kRedrawMs = 30;

    explicit indCloneMan(cmcTaskScheduler& scheduler, std::unique_ptr<SerialDevice> device = nullptr);
    ~indCloneMan();

    void SetTarget(unsigned model, unsigned second) {
        model_ = model;
        second_ = second;
        driver_.SetTarget(model, second);
    }
    void SetRange(int start, int end) { driver_.SetRange(start, end); }
    void SetExpected(int frames) { expected_ = frames; }
    void SetIdentifyCheck(Check check) { identifyCheck_ = std::move(check); }
    void SetReadCheck(Check check) { readCheck_ = std::move(check); }
    // The settings "ComPort" and "ComSpeedHigh", read when an operation starts.
    void SetSettings(std::function<int()> comPort, std::function<bool()> speedHigh);
    void SetView(CloneProgressView* view) { view_ = view; }

    bool Identify(Continuation next);
    bool Read(Continuation next);
    bool Write(const cmcEeprom& source, Continuation next);
    bool IsBusy() const { return driver_.IsBusy(); }

    // Cells of the progress figure filled now (0..32).
    int FilledCells() const { return FilledCells(driver_.DataFrames(), expected_); }
    static int FilledCells(int frames, int expected);
    // How messages speak of the port: the window program's words unless a program sets its own.
    using PortWords = ClonePortWords;
    void SetPortWords(PortWords words) { words_ = std::move(words); }
    // The message for a result code (empty for success), from the overlay.
    static std::string Message(CloneCode code, int port, const std::string& portError = {},
                               const PortWords& words = {});

    cmcCloneDrv& Driver() { return driver_; }

private:
    void Prepare(bool highSpeed);
    void Redraw();
    void Complete(cloneResult& result);

    cmcTaskScheduler& scheduler_;
    CloneProgressView* view_ = nullptr;
    TransferTimeLeft timeLeft_;
    PortWords words_;
    Check identifyCheck_;
    Check readCheck_;
    Continuation next_;
    cmcCloneDrv driver_;
    int expected_ = 0;
    unsigned model_ = kModelCode;
    unsigned second_ = 0;
    CloneKind kind_ = CloneKind::None;
    std::function<int()> comPort_;
    std::function<bool()> speedHigh_;
    cmcTask task_;
};

}  // namespace klr
