// Clone operations of the command line.
#include "apps/klr52m-cli/clone_session.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "apps/klr52m-cli/page_titles.h"
#include "model/active_cell.h"
#include "model/conform.h"
#include "platform/port_map.h"
#include "platform/serial_port.h"
#include "shell/clone_checks.h"
#include "shell/environ.h"
#include "shell/file_open.h"
#include "shell/warning_check.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) { g_stop = 1; }

// From the start of a session on, Ctrl-C and SIGTERM set a flag the transfer loops look at.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// A radio stopped in the middle of a read goes on sending the rest of its memory for seconds;
// an identify asked meanwhile gets a data frame for an answer. Wait until the line is quiet.
void WaitForQuietLine(const std::string& device) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kQuiet = std::chrono::milliseconds(150);
    constexpr auto kLimit = std::chrono::seconds(30);
    SerialPort port;
    // A port that does not open is reported by the identify itself.
    if (!port.Open(device) || !port.Configure(SerialConfig{})) return;
    port.Purge();
    const auto start = Clock::now();
    auto heard = start;
    while (!g_stop && Clock::now() - heard < kQuiet && Clock::now() - start < kLimit) {
        std::uint8_t buf[256];
        if (port.Read(buf, sizeof buf) > 0)
            heard = Clock::now();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    port.Close();
}

// A bar of the 32 progress cells and the time left on stderr, drawn only on a terminal.
class BarView : public CloneProgressView {
public:
    BarView() : tty_(::isatty(STDERR_FILENO) == 1) {}
    void OpenProgress() override {
        shown_.clear();
        filled_ = 0;
        timeLeft_.reset();
    }
    void ShowProgress(int filled) override {
        filled_ = filled;
        Draw();
    }
    void ShowTimeLeft(std::optional<int> seconds) override {
        timeLeft_ = seconds;
        Draw();
    }
    void CloseProgress() override {
        if (tty_ && !shown_.empty()) std::fprintf(stderr, "\n");
        shown_.clear();
    }

private:
    void Draw() {
        if (!tty_) return;
        const std::string line = ProgressLine(filled_, timeLeft_);
        if (line == shown_) return;
        shown_ = line;
        std::fprintf(stderr, "\r%s", line.c_str());
        std::fflush(stderr);
    }

    bool tty_;
    int filled_ = 0;
    std::optional<int> timeLeft_;
    std::string shown_;
};

}  // namespace

std::string ProgressLine(int filled, std::optional<int> secondsLeft) {
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(indCloneMan::kCells, '.');
    char percent[16];
    std::snprintf(percent, sizeof percent, "%3d%%", filled * 100 / indCloneMan::kCells);
    // Padded to one width, so a shorter line overwrites a longer one.
    std::string left = secondsLeft ? MinutesSeconds(*secondsLeft) + " left" : std::string("estimating");
    left.resize(16, ' ');
    return "[" + bar + "] " + percent + "  " + left;
}

bool ConformToTemplate(indAppState& state) {
    const std::string initial = InitialFilePath(state.ModelType);
    std::error_code ec;
    if (!std::filesystem::exists(initial, ec) ||
        LoadCloneFile(initial, state.TemplateImage) != FileErr::None) {
        return false;
    }
    Conform(state);
    return true;
}

bool PassesWarningCheck(indAppState& state) {
    indActiveCell handler(state);
    std::vector<std::string> warned;
    bool clean = RunWarningCheckList(handler, cmcGTex::Current(), nullptr, warned);
    for (const std::string& title : PageTitles(warned)) std::fprintf(stderr, "warning: %s\n", title.c_str());
    return clean;
}

void CloneSession::Setup(const Options& options) {
    CatchStopSignals();
    if (options.port != 0) port_ = options.port;
    highSpeed_ = options.highSpeed;
    std::vector<std::string> settingsProblems;
    device_ =
        options.device.empty()
            ? SerialDeviceForPort(
                  port_, [&settingsProblems](int n) { return MappedPortDevice({}, n, &settingsProblems); })
            : options.device;
    for (const std::string& problem : settingsProblems)
        std::fprintf(stderr, "klr52m-cli: %s\n", problem.c_str());
    manager_ = std::make_unique<indCloneMan>(scheduler_);
    std::string device = device_;
    manager_->Driver().Comm().SetPortLookup([device](int) { return device; });
    manager_->SetTarget(kModelCode, 0);
    manager_->SetSettings([this] { return port_; }, [this] { return highSpeed_; });
    manager_->SetIdentifyCheck([this](cloneResult& r) { IdentifyCheck(r, radioInfo_); });
    manager_->SetReadCheck([](cloneResult& r) { ReadCheck(r); });
    // The command line's words: the device by name, the options that choose it, and no cable
    // check-list for a device that did not open (missing, not a terminal, no permission).
    indCloneMan::PortWords words;
    words.port = device_ + (options.port != 0 ? " (--port " + std::to_string(port_) + ")" : "");
    words.portLine =
        "- The right device is given with --port N or --device PATH, and no other program uses it.";
    words.checkListOnPortFailure = false;
    manager_->SetPortWords(words);
    view_ = std::make_unique<BarView>();
    manager_->SetView(view_.get());
    if (!options.trace.empty()) {
        // The transfer runs whether or not its trace can be kept.
        if (trace_.Start(options.trace, "klr52m-cli")) {
            manager_->Driver().Comm().SetTrace(&trace_);
        } else {
            std::fprintf(stderr, "klr52m-cli: the serial trace was not written: %s\n",
                         trace_.Problem().c_str());
        }
    }
}

CloneSession::~CloneSession() {
    manager_.reset();
    if (trace_.Active() && !trace_.Finish()) {
        std::fprintf(stderr, "klr52m-cli: the serial trace is incomplete: %s\n", trace_.Problem().c_str());
    }
}

CloneCode CloneSession::Run(const std::function<bool(indCloneMan::Continuation)>& start,
                            const char* whenStopped) {
    finished_ = false;
    code_ = CloneCode::PortFailed;
    if (!g_stop) {
        start([this](cloneResult& r) {
            code_ = r.code;
            finished_ = true;
        });
        scheduler_.RunUntil([this] { return finished_ || g_stop; });
    }
    if (g_stop && !finished_) {
        interrupted_ = true;
        // At once: what waits in the port is dropped, its line settings given back, the port
        // closed; the driver is not stepped again.
        manager_->Driver().Comm().Abandon();
        view_->CloseProgress();
        std::fprintf(stderr, "klr52m-cli: interrupted. %s\n", whenStopped);
        code_ = CloneCode::PortFailed;
    }
    return code_;
}

CloneCode CloneSession::Identify() {
    WaitForQuietLine(device_);
    return Run([this](indCloneMan::Continuation next) { return manager_->Identify(next); },
               "Nothing was sent to the radio but a question; it holds what it held.");
}

CloneCode CloneSession::Read(cmcEeprom& image) {
    CloneCode code = Identify();
    if (code != CloneCode::Success || interrupted_) return code;
    manager_->SetRange(0x0000, 0x1FFF);
    manager_->SetExpected(512);
    return Run(
        [&](indCloneMan::Continuation next) {
            return manager_->Read([&, next](cloneResult& r) {
                // The record is freed after this returns: keep a copy of the image.
                if (r.code == CloneCode::Success) {
                    image.SetSize(r.image.Size());
                    image.Assign(r.image);
                }
                next(r);
            });
        },
        "Nothing was saved; the radio holds what it held, and may go on sending for a few seconds.");
}

SafeWriteResult CloneSession::WriteSafely(const cmcEeprom& image, const SafeWriteOptions& options,
                                          cmcEeprom& readBack) {
    WaitForQuietLine(device_);
    SafeCloneWrite write(*manager_, radioInfo_);
    if (!g_stop) {
        write.Start(image, options, nullptr);
        scheduler_.RunUntil([&write] { return write.Finished() || g_stop; });
    }
    if (g_stop && !write.Finished()) {
        interrupted_ = true;
        manager_->Driver().Comm().Abandon();
        view_->CloseProgress();
        std::fprintf(stderr,
                     "klr52m-cli: interrupted. The radio may hold a partly written image: write it again "
                     "before you use the radio (the backup, when one was made, is in the backups folder).\n");
        SafeWriteResult stopped;
        stopped.code = CloneCode::PortFailed;
        return stopped;
    }
    readBack.Assign(write.ReadBack());
    return write.Result();
}

CloneCode CloneSession::Write(const cmcEeprom& image, bool maker) {
    CloneCode code = Identify();
    if (code != CloneCode::Success || interrupted_) return code;
    manager_->SetRange(maker ? 0x0000 : 0x0080, 0x1FFF);
    manager_->SetExpected(maker ? 512 : 504);
    return Run([&](indCloneMan::Continuation next) { return manager_->Write(image, next); },
               "The radio now holds a partly written image: write it again before you use the radio.");
}

}  // namespace klr::cli
