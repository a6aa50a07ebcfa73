// The window program's own speed, offscreen: start-up until the first sheet is shown,
// switching between two sheets (the channel list and the common settings), and a value typed
// into a channel cell until the page is laid out again for what it shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "gui/app_session.h"
#include "gui/main_window.h"
#include "platform/ui_services.h"
#include "sheets/cell_names.h"
#include "sheets/sheet.h"
#include "shell/controller.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "window_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

std::string Scratch() {
    auto dir = std::filesystem::temp_directory_path() / "klr52m_window_bench";
    std::filesystem::create_directories(dir);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return dir.string();
}

klr::AppSession::Options Options(const std::string& dir) {
    klr::AppSession::Options o;
    o.settingsPath = dir + "/settings.ini";
    o.ownMessageBoxes = false;
    return o;
}

void BM_StartUpToFirstSheet(benchmark::State& state) {
    App();
    const std::string dir = Scratch();
    klr::StderrUiServices ui(false);
    klr::SetUi(&ui);
    for (auto _ : state) {
        klr::AppSession session(QSize(1280, 900), Options(dir));
        session.Start();
        // A window that never shows its first sheet ends the run instead of spinning for ever.
        QElapsedTimer waited;
        waited.start();
        while (!session.Main().Sheet() && waited.elapsed() < 10000) QApplication::processEvents();
        if (!session.Main().Sheet()) {
            state.SkipWithError("no sheet after 10 s");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        session.Window().close();
        state.ResumeTiming();
    }
    klr::SetUi(nullptr);
}
BENCHMARK(BM_StartUpToFirstSheet)->Unit(benchmark::kMillisecond);

// The window started and sized, for benchmarks that work in it.
void InWindow(const std::function<void(klr::AppSession&)>& work) {
    App();
    const std::string dir = Scratch();
    klr::StderrUiServices ui(false);
    klr::SetUi(&ui);
    klr::AppSession session(QSize(1280, 900), Options(dir));
    session.Start();
    session.Window().resize(1000, 700);
    work(session);
    session.Window().close();
    klr::SetUi(nullptr);
}

void BM_SwitchSheets(benchmark::State& state) {
    InWindow([&state](klr::AppSession& session) {
        bool conv = false;
        for (auto _ : state) {
            conv = !conv;
            session.Main().OpenSheet(conv ? "GI_Sheet_Conv" : "GI_Sheet_Common");
            QApplication::processEvents();
        }
    });
}
BENCHMARK(BM_SwitchSheets)->Unit(benchmark::kMillisecond);

void BM_TypeIntoACell(benchmark::State& state) {
    InWindow([&state](klr::AppSession& session) {
        session.Main().OpenSheet("GI_Sheet_Conv");
        QApplication::processEvents();
        klr::cuiSheet& page = *session.Main().Sheet();
        int col = -1, row = -1;
        for (int r = 0; r < page.RowCount() && col < 0; ++r)
            for (int c = 0; c < page.ColCount(); ++c)
                if (page.Cell(c, r).id == klr::CL_PersConv_FreqRx && page.Cell(c, r).index == 0) {
                    col = c;
                    row = r;
                    break;
                }
        if (col < 0) {
            state.SkipWithError("no receive frequency cell on the channel page");
            return;
        }
        // Two values in turn, so every commit changes what the cell shows.
        const std::string values[2] = {"410.0125", "435.50625"};
        int k = 0;
        for (auto _ : state) {
            const std::string& text = values[k++ % 2];
            page.InputLoop(col, row, 0, 0, &text);
            QApplication::processEvents();  // the layout refit runs on the next turn of the loop
        }
    });
}
BENCHMARK(BM_TypeIntoACell)->Unit(benchmark::kMicrosecond);

}  // namespace
