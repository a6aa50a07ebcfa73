// Fleet transfers, one thread per port.
#include "apps/klr52m-cli/fleet_run.h"

#include <ctime>
#include <functional>
#include <thread>

#include "apps/klr52m-cli/clone_session.h"
#include "platform/exe_path.h"
#include "platform/ui_services.h"
#include "shell/backups.h"
#include "texts/overlay_texts.h"

namespace klr::cli {

namespace {

// A port thread's message boxes: the first line of the last one is the port's result.
class PortMessages : public UiServices {
public:
    // Answers Ok to every box, so a port thread never waits for input. It keeps the text's first
    // line after any leading newlines: "\n\nNo answer\nmore" gives "No answer". Text made only of
    // newlines gives an empty headline.
    MsgAnswer MessageBox(const std::string&, const std::string& text, MsgIcon, MsgButtons) override {
        const size_t start = text.find_first_not_of('\n');
        headline_ = start == std::string::npos ? "" : text.substr(start, text.find('\n', start) - start);
        return MsgAnswer::Ok;
    }
    // Fatal messages still go to stderr, through a StderrUiServices made for the call.
    void ShowFatal(const std::string& title, const std::string& text) override {
        StderrUiServices().ShowFatal(title, text);
    }
    const std::string& Headline() const { return headline_; }

private:
    std::string headline_;
};

// Progress and the radio's identity, from the port's clone manager to the board.
class PortView : public CloneProgressView {
public:
    PortView(FleetBoard& board, std::size_t port, const CloneSession& session)
        : board_(board), port_(port), session_(session) {}
    // The identity is read before taking the board's lock. Resetting filled makes each transfer's
    // bar start empty.
    void OpenProgress() override {
        const std::string identity = RadioIdentity(session_.RadioInfo());
        board_.Update(port_, [&](FleetPort& p) {
            p.identity = identity;
            p.filled = 0;
        });
    }
    void ShowProgress(int filled) override {
        board_.Update(port_, [&](FleetPort& p) { p.filled = filled; });
    }

private:
    FleetBoard& board_;
    std::size_t port_;
    // References: the board and the session must outlive the view. In FleetWrite and FleetRead
    // they are locals of the same port lambda, or the caller's board.
    const CloneSession& session_;
};

// The work for port k runs on a thread of its own with its own overlay store and messages;
// the table is drawn meanwhile.
void RunPorts(FleetBoard& board, LiveTable& table,
              const std::function<void(std::size_t, PortMessages&)>& work) {
    // The board has no way to add or remove ports, so this count holds for the whole run.
    const std::size_t count = board.Snapshot().size();
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < count; ++k) {
        // Set from this thread before each worker starts, so a port's time counts from its launch.
        board.Update(k, [](FleetPort& p) { p.started = FleetPort::Clock::now(); });
        // work is captured by reference. This holds because every thread is joined before RunPorts
        // returns.
        threads.emplace_back([k, &work] {
            // Each thread has its own overlay and message sink, set as that thread's current ones.
            // Both are cleared before the locals are destroyed.
            cmcGTex overlay(OverlayPath());
            cmcGTex::SetCurrentForThread(&overlay);
            PortMessages messages;
            SetUiForThread(&messages);
            work(k, messages);
            SetUiForThread(nullptr);
            cmcGTex::SetCurrentForThread(nullptr);
        });
    }
    // Polls every 200 ms. The loop ends only once each port's work has called Finish, which every
    // path in FleetWrite and FleetRead does.
    while (!board.AllFinished()) {
        table.Show(board.Snapshot());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The loop can stop between redraws, so the table is drawn once more to show every port's
    // final state.
    for (std::thread& t : threads) t.join();
    table.Show(board.Snapshot());
}

// Phase, result and end time change under one lock, so the table never sees a finished port
// without its result.
void Finish(FleetBoard& board, std::size_t port, bool ok, const std::string& result) {
    board.Update(port, [&](FleetPort& p) {
        p.phase = ok ? FleetPhase::Succeeded : FleetPhase::Failed;
        p.result = result;
        p.ended = FleetPort::Clock::now();
    });
}

// Empty when no message box was shown, so the result then ends without a colon.
std::string Cause(const PortMessages& messages) {
    return messages.Headline().empty() ? "" : ": " + messages.Headline();
}

// The port's result in plain words.
std::string WriteResult(const SafeWriteResult& r, const PortMessages& messages) {
    // Maps the stage where WriteSafely stopped to the port's result. Stages up to RadioBlockKept
    // leave the radio unwritten. A failure at Write can leave it partly written.
    switch (r.stage) {
    case SafeWriteStage::Done: return "written and verified";
    case SafeWriteStage::Identify: return "not written" + Cause(messages);
    case SafeWriteStage::BackupRead:
        return "not written: the radio's data could not be read for the backup" + Cause(messages);
    case SafeWriteStage::BackupSave: return "not written: " + r.error;
    case SafeWriteStage::OtherRadio: return "not written: " + r.error;
    case SafeWriteStage::RadioBlockKept:
        return "not written: the radio's own identity and alignment were kept";
    case SafeWriteStage::Write:
        return "the write failed (write it again before the radio is used)" + Cause(messages);
    case SafeWriteStage::VerifyRead: return "written, but the read-back failed" + Cause(messages);
    case SafeWriteStage::Verify:
        return "verify failed: the radio holds other data than was written at " +
               AddressList(r.differingAddresses);
    }
    // Not reached for any listed stage.
    return "";
}

// Each session gets the shared options with only its own device and port set to 0.
Options PortOptions(const Options& options, const std::string& device) {
    Options own = options;
    own.device = device;
    own.port = 0;
    return own;
}

}  // namespace

void FleetWrite(const Options& options, const std::deque<cmcEeprom>& images, FleetBoard& board,
                LiveTable& table) {
    const std::vector<FleetPort> ports = board.Snapshot();
    // Three phases, one for each stage the callback reports: the backup read, the write and the
    // verify read.
    for (std::size_t k = 0; k < ports.size(); ++k) board.Update(k, [](FleetPort& p) { p.phases = 3; });
    RunPorts(board, table, [&](std::size_t k, PortMessages& messages) {
        CloneSession session;
        PortView view(board, k, session);
        session.Setup(PortOptions(options, ports[k].device), &view);
        SafeWriteOptions safe;
        safe.maker = options.maker;
        cmcEeprom readBack;
        int begun = 0;
        const SafeWriteResult result =
            session.WriteSafely(images[k], safe, readBack, [&](SafeWriteStage stage) {
                // BackupRead maps to Backup and Write to Write; every other reported stage shows
                // as Verify.
                const FleetPhase phase = stage == SafeWriteStage::BackupRead ? FleetPhase::Backup
                                         : stage == SafeWriteStage::Write    ? FleetPhase::Write
                                                                             : FleetPhase::Verify;
                // done is the count of stages begun before this one, so phasesDone goes 0, 1, 2
                // and the verify starts at 2/3 done.
                const int done = begun++;
                board.Update(k, [&](FleetPort& p) {
                    p.phase = phase;
                    p.phasesDone = done;
                    p.filled = 0;
                });
            });
        board.Update(k, [&](FleetPort& p) { p.file = result.backupPath; });
        // Interruption is checked first, so its text replaces whatever stage result WriteSafely
        // returned.
        if (session.Interrupted())
            Finish(board, k, false, "interrupted (the radio may hold a partly written image)");
        else
            Finish(board, k, result.Succeeded(), WriteResult(result, messages));
    });
}

void FleetRead(const Options& options, const std::string& folder, FleetBoard& board, LiveTable& table) {
    const std::vector<FleetPort> ports = board.Snapshot();
    RunPorts(board, table, [&](std::size_t k, PortMessages& messages) {
        CloneSession session;
        PortView view(board, k, session);
        session.Setup(PortOptions(options, ports[k].device), &view);
        // A read is one phase: phases keeps its default of 1.
        board.Update(k, [](FleetPort& p) { p.phase = FleetPhase::Read; });
        cmcEeprom image(kImageSize);
        const CloneCode code = session.Read(image);
        // Finish returns void, so returning its call ends the port's work here.
        if (session.Interrupted()) return Finish(board, k, false, "interrupted: nothing saved");
        if (code != CloneCode::Success) return Finish(board, k, false, "not read" + Cause(messages));
        // Kept as the radio sent it, under a name no other radio or earlier read takes.
        const BackupSaved saved =
            SaveBackup(folder, image, RadioIdentity(session.RadioInfo()), std::time(nullptr), 0);
        if (!saved.ok) return Finish(board, k, false, "read, but not saved: " + saved.error);
        // The file is stored before Finish, so the row is already finished with its path.
        board.Update(k, [&](FleetPort& p) { p.file = saved.path; });
        Finish(board, k, true, "read and saved");
    });
}

}  // namespace klr::cli
