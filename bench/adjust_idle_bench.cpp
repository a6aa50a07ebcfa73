// The adjust window's processor use while idle, offscreen against the emulated radio: not
// connected, connected, and after the radio has gone away (the line hung up, the port closed).
// Each figure is the share of one core the process used over a few seconds of its own event
// loop; heartbeats_per_s shows the timer is not spinning once the radio is gone.
//   build/bin/bench_adjust_idle_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "adjust/com_form.h"
#include "adjust_gui/frm_main.h"
#include "platform/ui_services.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/radio_sim.h"
#include "tests/support/temp_dir.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "adjust_idle_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Answers every box with OK, so the report of the lost line does not wait for a hand.
class QuietUi : public klr::UiServices {
public:
    klr::MsgAnswer MessageBox(const std::string&, const std::string&, klr::MsgIcon,
                              klr::MsgButtons) override {
        ++boxes;
        return klr::MsgAnswer::Ok;
    }
    void ShowFatal(const std::string&, const std::string&) override {}
    int boxes = 0;
};

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Percent of one core used while the event loop runs for ms milliseconds.
double IdleCpuPercent(int ms) {
    QElapsedTimer wall;
    wall.start();
    const double cpu = ProcessCpuSeconds();
    QTest::qWait(ms);
    return 100.0 * (ProcessCpuSeconds() - cpu) / (static_cast<double>(wall.elapsed()) / 1000.0);
}

void BM_AdjustIdleCpu(benchmark::State& state) {
    App();
    QuietUi ui;
    klr::SetUi(&ui);
    klr::test::TempDir dir;
    klr::cmcEeprom image(8192);
    klr::test::MakeSignedImage(image);
    klr::test::RadioSim sim({"--adjust", "--image",
                             dir.Write("radio.hcf", klr::test::JoinLines(klr::test::CloneFileLines(image)))});
    if (!sim.Running()) {
        state.SkipWithError("the emulated radio did not start");
        klr::SetUi(nullptr);
        return;
    }
    setenv("KLR52M_COM9", sim.Path().c_str(), 1);
    klr::frmCom port;
    klr::AdjustApp app(port, dir.Path());
    app.SetComPort(9);
    klr::frmMain window(app);
    window.show();
    const int ms = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.counters["not_connected_%"] = IdleCpuPercent(ms);
        window.Button(0)->click();
        if (!QTest::qWaitFor(
                [&] { return app.op.step() >= 3 && app.op.DaValue(8) >= 0 && !app.seq.OpRunning(); },
                60000) ||
            ui.boxes != 0) {
            state.SkipWithError("Connect to the emulated radio did not finish");
            break;
        }
        state.counters["connected_%"] = IdleCpuPercent(ms);
        sim.Stop();
        if (!QTest::qWaitFor([&] { return ui.boxes > 0 && !app.PortOpen(); }, 5000)) {
            state.SkipWithError("the lost radio was not reported");
            break;
        }
        state.counters["radio_gone_%"] = IdleCpuPercent(ms);
        const unsigned before = window.HeartbeatCount();
        QTest::qWait(1000);
        state.counters["heartbeats_per_s"] = window.HeartbeatCount() - before;
    }
    window.close();
    unsetenv("KLR52M_COM9");
    klr::SetUi(nullptr);
}
BENCHMARK(BM_AdjustIdleCpu)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
