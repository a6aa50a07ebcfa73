// Painting a full 32-row channel sheet through the sheet view into an image, display requests
// included: the goal is well under 5 ms per full repaint.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "gui/image_list.h"
#include "gui/sheet_view.h"
#include "sheets/cell_handler.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Builds a small overlay for a sheet named "CH": two cell models, a style, a basic cell, a header
// row of eleven titled columns and one channel row inside a loop. The text ends with #End_Of_Ovl.
std::string FixtureOverlay() {
    std::string o;
    o += "#CellModel_Freq\nSW>-(Color=clWindow)(PopupMenu=GI_PMenu_Conv)\n";
    o += "#CellModel_Choice\nSW^-(PopupMenu=GI_PMenu_Conv)\n";
    o += "#CH_Style\n(TitleString=Conventional channels)(FixedRows=1)(FixedCols=1)\n";
    o += "#CH_BasicCell\n{<-B(Font=DEFAULT_CHARSET,DejaVu Sans,clWindowText,-12,,,fpDefault)}\n";
    o += "#CH_Cells\n";
    o += "{^WH(Color=clBtnFace)}No.|{^W(Color=clBtnFace)}Receive\\nMHz|{^W(Color=clBtnFace)}Transmit\\nMHz|"
         "{^W(Color=clBtnFace)}Narrow|{^W(Color=clBtnFace)}Rx tone|{^W(Color=clBtnFace)}Tx tone|"
         "{^W(Color=clBtnFace)}TOT|{^W(Color=clBtnFace)}Power|{^W(Color=clBtnFace)}Lockout|{^W(Color="
         "clBtnFace)}Scan|"
         "{^W(Color=clBtnFace)}Name|+\n";
    // The row between :(LoopFrom 32) and :(LoopTo) is the one repeated for the 32 channels.
    o += ":(LoopFrom 32)\n";
    o += "{(@ch0++)>WH(Color=clBtnFace)}\\(@ch0+0)|"
         "{($Freq)(%CT_Conv.CL_PersConv_FreqRx[@ch0])}000.00000|"
         "{($Freq)(%CT_Conv.CL_PersConv_FreqTx[@ch0])}000.00000|"
         "{($Choice)(%CT_Conv.CL_PersConv_Nar[@ch0])}Narrow|"
         "{($Choice)(%CT_Conv.CL_PersConv_ToneRx[@ch0])}D000N|"
         "{($Choice)(%CT_Conv.CL_PersConv_ToneTx[@ch0])}D000N|"
         "{($Choice)(%CT_Conv.CL_PersConv_Tot[@ch0])}Off|"
         "{($Choice)(%CT_Conv.CL_PersConv_RfPower[@ch0])}High|"
         "{($Choice)(%CT_Conv.CL_PersConv_Lockout[@ch0])}Busy|"
         "{($Choice)(%CT_Conv.CL_PersConv_ScanTag[@ch0])}Skip|"
         "{S<W(%CT_Conv.CL_Comm_OpeningText[@ch0])}MMMMMMMMMMMM|{T+}\n";
    o += ":(LoopTo)\n";
    o += "#End_Of_Ovl\n";
    return o;
}

// Answers display requests with channel-like texts; every fifth row carries a warning.
class ChannelTexts : public CellHandler {
public:
    // Only requests that carry a canvas are answered; any others return None untouched. Texts are
    // derived from the cell index: index 3 gives receive "443.12500" and transmit "453.12500".
    // Every cell of indices 0, 5, 10 and so on gets the warning flag.
    HandleResult Handle(cmcCellCapsule& rq, bool) override {
        if (!rq.canvas) return HandleResult::None;
        const int i = rq.cell->index;
        switch (rq.cell->id) {
        case CL_PersConv_FreqRx: rq.outText = "4" + std::to_string(40 + i) + ".12500"; break;
        case CL_PersConv_FreqTx: rq.outText = "4" + std::to_string(50 + i) + ".12500"; break;
        case CL_PersConv_Nar: rq.outText = i % 2 ? "Narrow" : "Wide"; break;
        case CL_PersConv_ToneRx:
        case CL_PersConv_ToneTx: rq.outText = "D023N"; break;
        case CL_PersConv_Tot: rq.outText = "60 s"; break;
        case CL_PersConv_RfPower: rq.outText = "High"; break;
        case CL_PersConv_Lockout: rq.outText = "Off"; break;
        case CL_PersConv_ScanTag: rq.outText = "Scan"; break;
        // This covers every other id, the name column included.
        default: rq.outText = "Channel " + std::to_string(i); break;
        }
        rq.warning = i % 5 == 0;
        return HandleResult::None;
    }
};

// Writes the fixture to a file with a unique name from mkstemp and removes the file on
// destruction. If mkstemp fails, the path is left as the pattern and nothing is written.
class OverlayFile {
public:
    OverlayFile() {
        char pattern[] = "/tmp/klr-paint-bench-XXXXXX";
        int fd = mkstemp(pattern);
        path_ = pattern;
        const std::string text = FixtureOverlay();
        if (fd >= 0) {
            (void)!write(fd, text.data(), text.size());
            close(fd);
        }
    }
    ~OverlayFile() { unlink(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Forces the offscreen platform unless one is already set, so the benchmark needs no display. The
// QApplication is made once, on the first call, and is given static argc and argv that outlive it.
QApplication& App() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_grid_paint";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives to the end of the process
    return *app;
}

void BM_FullRepaintOf32Channels(benchmark::State& state) {
    App();
    OverlayFile file;
    cmcGTex texts(file.Path());
    cmcGTex::SetCurrent(&texts);  // macros are looked up in the installed store
    ChannelTexts handler;
    cuiSheetView view(nullptr, nullptr, 0, 0, texts, "CH", &cuiImageList::Tree());
    view.Sheet().SetHandler(&handler);
    view.Show();
    // The view is sized to its required size and the events are processed before the visibility
    // check, so the layout has settled first.
    view.resize(view.RequiredSize());
    view.show();
    QApplication::processEvents();
    cuiGrid& grid = view.Grid();
    // The image is as large as the viewport, so one PaintCells call covers the whole visible grid.
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    // If any row or column lies outside the viewport, a repaint would not cover the full sheet, so
    // the run is skipped.
    if (grid.LastVisibleRow() != grid.RowCount() - 1 || grid.LastVisibleCol() != grid.ColCount() - 1) {
        state.SkipWithError("the sheet is not wholly visible");
        return;
    }
    for (auto _ : state) {
        // Every iteration repaints all cells into the same image. DoNotOptimize on its bits keeps
        // the painting from being dropped.
        QPainter painter(&image);
        grid.PaintCells(painter, image.rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["cells"] = grid.ColCount() * grid.RowCount();
    state.counters["rows"] = grid.RowCount();
    // Uninstalls the store before texts goes out of scope.
    cmcGTex::SetCurrent(nullptr);
}
BENCHMARK(BM_FullRepaintOf32Channels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klr
