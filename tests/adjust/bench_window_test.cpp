// The adjust window at the bench, offscreen against the emulated radio with its own timer
// running: a pulled cable, stepping from the keyboard, procedures stopped and undone.
#if __has_include(<QApplication>) && __has_include("adjust_gui/frm_main.h")

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <sstream>

#include "adjust/com_form.h"
#include "adjust_gui/alignment_dialog.h"
#include "adjust_gui/frm_main.h"
#include "adjust_gui/sweep_plot.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"

namespace klr::test {
namespace {

constexpr int kPort = 3;
constexpr int kConnectMs = 60000;

// The radio's Power(Hi), MOD W and BPF T1 in these tests.
constexpr int kPowerHi = 0x40, kModW = 0x20, kBpfT1 = 10;

// The "E8 cc: vv stored at a" lines the emulated radio logged, in order.
std::vector<std::string> StoredLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(" stored at ") != std::string::npos) lines.push_back(line.substr(line.find("E8 ")));
    return lines;
}

class BenchWindow : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& simArgs) {
        simArgs_ = simArgs;
        StartRadio();
        app = std::make_unique<AdjustApp>(port, dir.Path(), dir.File("log"));
        app->SetComPort(kPort);
        window = std::make_unique<frmMain>(*app);
        window->show();
    }

    // A radio holding the test's values on a fresh pseudo-terminal, which the port then names.
    void StartRadio() {
        cmcEeprom image(8192);
        MakeSignedImage(image);
        image.Data()[79] = kPowerHi;
        image.Data()[72] = kModW;
        image.Data()[68] = kBpfT1;
        std::vector<std::string> args = {"--adjust", "--verbose", "--image",
                                         dir.Write("radio.hcf", JoinLines(CloneFileLines(image)))};
        args.insert(args.end(), simArgs_.begin(), simArgs_.end());
        sim = std::make_unique<RadioSim>(args);
        ASSERT_TRUE(sim->Running());
        setenv(("KLR52M_COM" + std::to_string(kPort)).c_str(), sim->Path().c_str(), 1);
    }

    int Value(int line) const { return app->console.Item(line).Value; }
    void Select(int line) {
        window->ConsoleList()->setCurrentRow(line);
        window->ConsoleList()->setFocus();
    }

    void TearDown() override {
        if (window) window->close();
        window.reset();
        unsetenv(("KLR52M_COM" + std::to_string(kPort)).c_str());
    }

    // Connected, monitor read, every changed value sent, nothing running.
    bool Idle() const {
        const int step = app->op.step();
        if ((step != 21 && step != 3) || app->seq.OpRunning() || app->op.ProcedureRunning() ||
            app->op.SendsPending())
            return false;
        for (int i = 0; i < app->console.ListCount(); ++i)
            if (app->console.Item(i).flgChanged || app->console.Item(i).flgEnterOn) return false;
        return app->op.DaValue(8) >= 0;
    }

    // Until the console is idle; false on an error report.
    bool WaitIdle() {
        const int errors = ui.errors;
        return QTest::qWaitFor([&] { return ui.errors > errors || Idle(); }, kConnectMs) &&
               ui.errors == errors;
    }

    bool Connect() {
        QTest::mouseClick(window->Button(0), Qt::LeftButton);
        return WaitIdle();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window->ConsoleList(), static_cast<Qt::Key>(key), modifiers);
    }

    std::vector<std::string> simArgs_;
    RecordingUi ui;
    TempDir dir;
    std::unique_ptr<RadioSim> sim;
    frmCom port;
    std::unique_ptr<AdjustApp> app;
    std::unique_ptr<frmMain> window;
};

TEST_F(BenchWindow, PulledCableIsReportedAtOnceAndTheHeartbeatStaysCalm) {
    Start({});
    ASSERT_TRUE(Connect()) << ui.last;
    EXPECT_EQ(window->PortLabel()->text(), "COM3: OPEN");
    const std::string device = sim->Path();

    const unsigned before = window->HeartbeatCount();
    sim->Stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ui.count > 0; }, 5000));
    // Noticed by the first heartbeat after the hang-up, not by a later time-out.
    EXPECT_LE(window->HeartbeatCount() - before, 3u);
    EXPECT_NE(ui.last.find("Cannot access COM3."), std::string::npos) << ui.last;
    EXPECT_NE(ui.last.find(device + " hung up"), std::string::npos) << ui.last;
    EXPECT_EQ(window->PortLabel()->text(), "COM3: CLOSE");
    EXPECT_FALSE(app->PortOpen());

    // A second's wait is twenty timer ticks; a heartbeat spinning on the dead line is thousands.
    const unsigned after = window->HeartbeatCount();
    QTest::qWait(1000);
    EXPECT_LE(window->HeartbeatCount() - after, 30u);
    EXPECT_EQ(ui.count, 1);
}

TEST_F(BenchWindow, KeyboardStepsReachTheRadioAndTheChangeLogHoldsEachStep) {
    Start({});
    Select(kLinePowerHi);
    Key(Qt::Key_Right);
    EXPECT_EQ(Value(kLinePowerHi), 0) << "a step before Connect would go nowhere";
    ASSERT_TRUE(Connect()) << ui.last;
    EXPECT_EQ(Value(kLinePowerHi), kPowerHi);

    Select(kLinePowerHi);
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Right, Qt::NoModifier}, std::pair{Qt::Key_Right, Qt::ShiftModifier},
          std::pair{Qt::Key_Left, Qt::NoModifier}}) {
        Key(key, modifiers);
        ASSERT_TRUE(WaitIdle()) << ui.last;
    }
    EXPECT_EQ(Value(kLinePowerHi), kPowerHi + 5);
    EXPECT_EQ(window->ConsoleList()->item(kLinePowerHi)->text().left(15), " Power(Hi):  69");

    const auto& entries = app->changeLog.Entries();
    ASSERT_EQ(entries.size(), 3u);
    const int expected[3][2] = {
        {kPowerHi, kPowerHi + 1}, {kPowerHi + 1, kPowerHi + 6}, {kPowerHi + 6, kPowerHi + 5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].title, "Power(Hi)");
        EXPECT_EQ(entries[i].from, expected[i][0]);
        EXPECT_EQ(entries[i].to, expected[i][1]);
        EXPECT_EQ(entries[i].source, ChangeSource::Step);
        EXPECT_TRUE(window->ChangeLogPanel()->toPlainText().contains(
            QString::fromStdString(AdjustChangeLog::Line(entries[i]))));
    }
    const std::string file = ReadFile(app->changeLog.FileFor(entries[0].when));
    EXPECT_NE(file.find("Power(Hi)  64 -> 65  (step)\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Power(Hi)  70 -> 69  (step)\n"), std::string::npos) << file;

    const std::vector<std::string> stored = StoredLines(sim->Stop());
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back(), "E8 05: 45 stored at 79");
}

TEST_F(BenchWindow, EscapeDuringASweepPutsThePreviousValueBack) {
    Start({"--bpf-peak", "T1=20"});
    ASSERT_TRUE(Connect()) << ui.last;
    Select(kLineBpfT1);
    Key(Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return app->op.Sweep().curves[0].samples.size() >= 10; }, kConnectMs));
    EXPECT_FALSE(window->Button(0)->isEnabled()) << "Connect is held while the sweep runs";
    EXPECT_TRUE(window->StopButton()->isEnabled());
    EXPECT_TRUE(window->SweepPlotDock()->isVisible());

    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(ui.count, 1);
    EXPECT_NE(ui.last.find("BPF T1: now "), std::string::npos) << ui.last;
    EXPECT_NE(ui.last.find(", before 10"), std::string::npos) << ui.last;
    ASSERT_TRUE(WaitIdle()) << ui.last;
    EXPECT_EQ(Value(kLineBpfT1), kBpfT1);
    EXPECT_FALSE(window->StopButton()->isEnabled());
    EXPECT_TRUE(window->Button(0)->isEnabled());
    EXPECT_EQ(app->changeLog.Entries().back().source, ChangeSource::Restore);

    const std::vector<std::string> stored = StoredLines(sim->Stop());
    ASSERT_GE(stored.size(), 10u);  // the sweep's own steps, then the value put back
    EXPECT_EQ(stored.back(), "E8 0C: 0A stored at 68");
}

TEST_F(BenchWindow, LostLinkKeepsTheValuesAndTheNextConnectOffersThemAgain) {
    Start({});
    ASSERT_TRUE(Connect()) << ui.last;
    Select(kLinePowerHi);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(WaitIdle());
    sim->Stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return ui.count > 0; }, 5000));
    // Kept, not reset, and marked as not confirmed by the radio.
    EXPECT_EQ(Value(kLinePowerHi), kPowerHi + 5);
    EXPECT_TRUE(window->ConsoleList()->item(kLinePowerHi)->text().endsWith("(not confirmed)"));

    StartRadio();  // the radio switched on again, still holding its old value
    ASSERT_TRUE(Connect()) << ui.last;
    ASSERT_EQ(ui.count, 2);
    EXPECT_NE(ui.last.find("Power(Hi): radio 64, set 69"), std::string::npos) << ui.last;
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Value(kLinePowerHi), kPowerHi + 5);
    EXPECT_FALSE(window->ConsoleList()->item(kLinePowerHi)->text().contains("not confirmed"));
    EXPECT_EQ(StoredLines(sim->Stop()).back(), "E8 05: 45 stored at 79");
}

TEST_F(BenchWindow, SavedAlignmentLoadedBackSendsExactlyTheDifferingValues) {
    Start({});
    ASSERT_TRUE(Connect()) << ui.last;
    const QString file = QString::fromStdString(dir.File("radio-alignment.ini"));
    ASSERT_TRUE(window->SaveAlignmentTo(file)) << ui.last;
    EXPECT_NE(ReadFile(file.toStdString()).find("Model=2457"), std::string::npos);

    Select(kLinePowerHi);
    Key(Qt::Key_Right);
    Select(kLineModW);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(WaitIdle());
    const std::size_t before = app->changeLog.Entries().size();

    int listed = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<AlignmentDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        listed = dialog->List()->count();
        dialog->accept();
    });
    ASSERT_TRUE(window->LoadAlignmentFrom(file)) << ui.last;
    EXPECT_EQ(listed, 2);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Value(kLinePowerHi), kPowerHi);
    EXPECT_EQ(Value(kLineModW), kModW);
    const auto& entries = app->changeLog.Entries();
    ASSERT_EQ(entries.size(), before + 2);
    for (std::size_t i = before; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].source, ChangeSource::Alignment);

    // A file of another model is refused before anything is compared or sent.
    std::string text = ReadFile(file.toStdString());
    text.replace(text.find("Model=2457"), 10, "Model=1234");
    dir.Write("other-model.ini", text);
    EXPECT_FALSE(window->LoadAlignmentFrom(QString::fromStdString(dir.File("other-model.ini"))));
    EXPECT_NE(ui.last.find("model 1234; the connected radio is model 2457"), std::string::npos) << ui.last;
    EXPECT_EQ(app->changeLog.Entries().size(), before + 2);

    const std::vector<std::string> stored = StoredLines(sim->Stop());
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(stored.end() - 2, stored.end()),
              (std::vector<std::string>{"E8 05: 40 stored at 79", "E8 08: 20 stored at 72"}));
}

// With ADJUST_SCREENSHOT_DIR set, the window is also saved there with the sweep plot and with
// the change log (run under xvfb-run with QT_QPA_PLATFORM=xcb for the real window system).
TEST_F(BenchWindow, AllPointsSweepIsDrawnKeptAndSaved) {
    // Near where the radio's points start (10, -29, -22, -15): the emulated detector reads the
    // sum of all four distances, so every point's own peak stands out in its curve.
    Start({"--bpf-peak", "T1=20", "--bpf-peak", "T2=-20", "--bpf-peak", "T3=-30", "--bpf-peak", "T4=-5"});
    ASSERT_TRUE(Connect()) << ui.last;
    // Four sweeps at the 50 ms heartbeat take minutes; a faster timer runs the same sequence.
    window->Heartbeat()->setInterval(2);
    Select(kLineBpfAll);
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return app->op.BeepCount() == 1; }, kConnectMs));
    ASSERT_TRUE(WaitIdle());
    const int peaks[4] = {20, -20, -30, -5};
    const SweepTrace& shown = window->SweepPlotWidget()->Trace();
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const SweepCurve& curve = shown.curves[p];
        EXPECT_TRUE(curve.finished);
        EXPECT_GT(curve.samples.size(), 5u);
        EXPECT_EQ(curve.chosen, Value(kLineBpfT1 + p));
        EXPECT_LE(std::abs(curve.chosen - peaks[p]), 1);
        EXPECT_LE(curve.firstPeak, curve.chosen);
        EXPECT_GE(curve.lastPeak, curve.chosen);
    }
    EXPECT_TRUE(window->SweepPlotDock()->isVisible()) << "the plot stays after the sweep";

    const QString csv = QString::fromStdString(dir.File("sweep.csv"));
    ASSERT_TRUE(window->SaveSweepCsv(csv)) << ui.last;
    const std::string table = ReadFile(csv.toStdString());
    EXPECT_EQ(table.substr(0, table.find('\n')), "point,value,reading,first_peak,last_peak,chosen");
    const auto& first = shown.curves[0];
    EXPECT_NE(table.find("T1," + std::to_string(first.samples[0].first) + "," +
                         std::to_string(first.samples[0].second) + "," + std::to_string(first.firstPeak) +
                         "," + std::to_string(first.lastPeak) + "," + std::to_string(first.chosen) + "\n"),
              std::string::npos);
    const QString png = QString::fromStdString(dir.File("sweep.png"));
    ASSERT_TRUE(window->SaveSweepPng(png)) << ui.last;
    EXPECT_FALSE(QImage(png).isNull());

    // The sweep's results are in the change log, one line per point.
    int logged = 0;
    for (const ChangeLogEntry& e : app->changeLog.Entries())
        logged += e.source == ChangeSource::Procedure && e.title.rfind("BPF T", 0) == 0 && e.to != 0;
    EXPECT_EQ(logged, 4);

    if (const char* shots = std::getenv("ADJUST_SCREENSHOT_DIR")) {
        window->resize(1000, 600);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QString(shots) + "/klr52madj-sweep-plot.png"));
        window->SweepPlotDock()->hide();
        window->ChangeLogDock()->show();
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QString(shots) + "/klr52madj-change-log.png"));
    }
}

// The parameter display is a page of its own: it takes the room of the console and monitor
// lists instead of a strip under them, and gives it back when it ends.
TEST_F(BenchWindow, ParameterDisplayUsesTheWholeWindow) {
    Start({});
    ASSERT_TRUE(Connect()) << ui.last;
    const QRect lists = window->ConsoleList()->geometry().united(window->MonitorList()->geometry());
    QTest::mouseClick(window->Button(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->ParaPage()->isVisible(); }, kConnectMs));
    QApplication::processEvents();
    EXPECT_FALSE(window->ConsoleList()->isVisible());
    const QRect page = window->ParaPage()->geometry();
    EXPECT_GE(page.width(), lists.width());
    EXPECT_GE(page.height(), lists.height());
    EXPECT_NE(window->ParaPage()->toPlainText().indexOf("EEPROM Data"), -1);
    if (const char* shots = std::getenv("ADJUST_SCREENSHOT_DIR")) {
        EXPECT_TRUE(window->grab().save(QString(shots) + "/klr52madj-disp-para.png"));
    }

    QTest::mouseClick(window->Button(2), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->ConsoleList()->isVisible(); }, kConnectMs));
    EXPECT_FALSE(window->ParaPage()->isVisible());
}

// Off by default, the console reads the monitor lines only when asked (Connect, Reload); on, it
// reads them again about every second while idle, and stops again when switched off.
TEST_F(BenchWindow, LiveMonitorReadsAgainOnlyWhileSwitchedOn) {
    Start({});
    ASSERT_TRUE(Connect()) << ui.last;
    EXPECT_FALSE(window->LiveMonitorAction()->isChecked());
    auto rounds = [this] {
        const std::string said = sim->Said();
        int n = 0;
        for (std::size_t at = said.find("reading 0\n"); at != std::string::npos;
             at = said.find("reading 0\n", at + 1))
            ++n;
        return n;
    };
    const int connected = rounds();
    ASSERT_GE(connected, 1) << "Connect reads the monitor";
    QTest::qWait(2500);
    EXPECT_EQ(rounds(), connected) << "nothing is read again while the live monitor is off";

    window->LiveMonitorAction()->trigger();
    EXPECT_TRUE(app->op.LiveMonitor());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rounds() >= connected + 2; }, 10000));
    EXPECT_EQ(ui.count, 0) << ui.last;

    window->LiveMonitorAction()->trigger();
    EXPECT_FALSE(app->op.LiveMonitor());
    QTest::qWait(300);  // a round already asked for may still finish
    const int stopped = rounds();
    QTest::qWait(2500);
    EXPECT_EQ(rounds(), stopped);
}

}  // namespace
}  // namespace klr::test

#endif
