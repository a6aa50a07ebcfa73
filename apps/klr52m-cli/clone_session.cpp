// Clone operations of the command line.
#include "apps/klr52m-cli/clone_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "model/active_cell.h"
#include "model/conform.h"
#include "shell/clone_checks.h"
#include "shell/environ.h"
#include "shell/file_open.h"
#include "shell/warning_check.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// A bar of the 32 progress cells on stderr, drawn only on a terminal.
class BarView : public CloneProgressView {
public:
    BarView() : tty_(::isatty(STDERR_FILENO) == 1) {}
    void OpenProgress() override { shown_ = -1; }
    void ShowProgress(int filled) override {
        if (!tty_ || filled == shown_) return;
        shown_ = filled;
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.resize(indCloneMan::kCells, '.');
        std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), filled * 100 / indCloneMan::kCells);
        std::fflush(stderr);
    }
    void CloseProgress() override {
        if (tty_ && shown_ >= 0) std::fprintf(stderr, "\n");
    }

private:
    bool tty_;
    int shown_ = -1;
};

}  // namespace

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
    for (const std::string& sheet : warned) std::fprintf(stderr, "warning: %s\n", sheet.c_str());
    return clean;
}

bool CloneSession::Setup(const Options& options) {
    if (!options.port.empty()) {
        char* end = nullptr;
        long n = std::strtol(options.port.c_str(), &end, 10);
        if (*end || n < 1 || n > 99) {
            UsageError("--port takes a port number from 1 to 99");
            return false;
        }
        port_ = static_cast<int>(n);
    }
    highSpeed_ = options.highSpeed;
    device_ = options.device.empty()
                  ? SerialDeviceForPort(port_, [](int n) { return PortDeviceFromSettings({}, n); })
                  : options.device;
    manager_ = std::make_unique<indCloneMan>(scheduler_);
    std::string device = device_;
    manager_->Driver().Comm().SetPortLookup([device](int) { return device; });
    manager_->SetTarget(kModelCode, 0);
    manager_->SetSettings([this] { return port_; }, [this] { return highSpeed_; });
    manager_->SetIdentifyCheck([this](cloneResult& r) { IdentifyCheck(r, radioInfo_); });
    manager_->SetReadCheck([](cloneResult& r) { ReadCheck(r); });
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
    return true;
}

CloneSession::~CloneSession() {
    manager_.reset();
    if (trace_.Active() && !trace_.Finish()) {
        std::fprintf(stderr, "klr52m-cli: the serial trace is incomplete: %s\n", trace_.Problem().c_str());
    }
}

CloneCode CloneSession::Run(const std::function<bool(indCloneMan::Continuation)>& start) {
    finished_ = false;
    code_ = CloneCode::PortFailed;
    start([this](cloneResult& r) {
        code_ = r.code;
        finished_ = true;
    });
    scheduler_.RunUntil([this] { return finished_; });
    return code_;
}

CloneCode CloneSession::Identify() {
    return Run([this](indCloneMan::Continuation next) { return manager_->Identify(next); });
}

CloneCode CloneSession::Read(cmcEeprom& image) {
    CloneCode code = Identify();
    if (code != CloneCode::Success) return code;
    manager_->SetRange(0x0000, 0x1FFF);
    manager_->SetExpected(512);
    finished_ = false;
    manager_->Read([&](cloneResult& r) {
        code_ = r.code;
        finished_ = true;
        // The record is freed after this returns: keep a copy of the image.
        if (r.code == CloneCode::Success) {
            image.SetSize(r.image.Size());
            image.Assign(r.image);
        }
    });
    scheduler_.RunUntil([this] { return finished_; });
    return code_;
}

CloneCode CloneSession::Write(const cmcEeprom& image, bool maker) {
    CloneCode code = Identify();
    if (code != CloneCode::Success) return code;
    manager_->SetRange(maker ? 0x0000 : 0x0080, 0x1FFF);
    manager_->SetExpected(maker ? 512 : 504);
    return Run([&](indCloneMan::Continuation next) { return manager_->Write(image, next); });
}

}  // namespace klr::cli
