// Building the largest sheet of a fixture overlay: ten columns, a 100-row loop of channels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/exe_path.h"
#include "sheets/sheet.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Puts 300 filler text entries ahead of the sheet, so the sheet's entries are found among others.
// The sheet "GI_Sheet_Big" has a ten-column header and a channel row repeated 100 times.
std::string FixtureOverlay() {
    std::string o;
    // Other entries ahead of the sheet, as in the real overlay.
    for (int i = 0; i < 300; ++i) o += "#GI_Text_" + std::to_string(i) + "\nSome text of the overlay\n";
    o += "#CellModel_Freq\nSW>-(Color=clWindow)(PopupMenu=GI_PMenu_Conv)\n";
    o += "#CellModel_Choice\nSW^-(PopupMenu=GI_PMenu_Conv)\n";
    o += "#GI_Sheet_Big_Style\n(TitleString=Conventional "
         "channels)(TitleColor=clGrayText)(FixedRows=1)(FixedCols=1)\n";
    o += "#GI_Sheet_Big_BasicCell\n{<-(Font=DEFAULT_CHARSET,Sans,clWindowText,-12,,,fpDefault)}\n";
    o += "#GI_Sheet_Big_Cells\n";
    o += "{^W(Color=clBtnFace)}No.|{^W(Color=clBtnFace)}Receive\\nMHz|{^W(Color=clBtnFace)}Transmit\\nMHz|"
         "{^W(Color=clBtnFace)}Narrow|{^W(Color=clBtnFace)}Rx tone|{^W(Color=clBtnFace)}Tx tone|"
         "{^W(Color=clBtnFace)}TOT|{^W(Color=clBtnFace)}Power|{^W(Color=clBtnFace)}Lockout|{^WH(Color="
         "clBtnFace)}Scan\n";
    o += ":(LoopFrom 100)\n";
    o += "{(@ch0++)>W(Color=clBtnFace)}\\(@ch0+0)|"
         "{($Freq)(%CT_Conv.CL_PersConv_FreqRx[@ch0])}000.00000|"
         "{($Freq)(%CT_Conv.CL_PersConv_FreqTx[@ch0])}000.00000|"
         "{($Choice)(%CT_Conv.CL_PersConv_Nar[@ch0])}Narrow|"
         "{($Choice)(%CT_Conv.CL_PersConv_ToneRx[@ch0])}D000N|"
         "{($Choice)(%CT_Conv.CL_PersConv_ToneTx[@ch0])}D000N|"
         "{($Choice)(%CT_Conv.CL_PersConv_Tot[@ch0])}Off|"
         "{($Choice)(%CT_Conv.CL_PersConv_RfPower[@ch0])}High|"
         "{($Choice)(%CT_Conv.CL_PersConv_Lockout[@ch0])}Busy|"
         "{($Choice)(%CT_Conv.CL_PersConv_ScanTag[@ch0])T}Skip\n";
    o += ":(LoopTo)\n";
    o += "#End_Of_Ovl\n";
    return o;
}

// Writes the fixture to a unique file from mkstemp and unlinks it on destruction. If mkstemp
// fails, the path is left as the pattern and nothing is written.
class OverlayFile {
public:
    OverlayFile() {
        char pattern[] = "/tmp/klr-sheet-bench-XXXXXX";
        int fd = mkstemp(pattern);
        path_ = pattern;
        std::string text = FixtureOverlay();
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

// Each iteration builds the sheet from nothing. Reading Cell(9, rows - 1), the last column of the
// last row, makes use of the built result.
void BM_BuildLargestSheet(benchmark::State& state) {
    OverlayFile file;
    cmcGTex texts(file.Path());
    cmcGTex::SetCurrent(&texts);
    int rows = 0;
    for (auto _ : state) {
        cuiSheet sheet(nullptr, 0, 0, texts, "GI_Sheet_Big");
        sheet.Show();
        rows = sheet.RowCount();
        benchmark::DoNotOptimize(sheet.Cell(9, rows - 1));
    }
    state.counters["rows"] = rows;
    cmcGTex::SetCurrent(nullptr);
}
BENCHMARK(BM_BuildLargestSheet)->Unit(benchmark::kMicrosecond);

// The installed overlay's largest sheet (most cells), when the overlay is beside the program.
void BM_BuildInstalledLargestSheet(benchmark::State& state) {
    // The same file is read twice, once as the text store and once as plain lines to find the
    // sheet names.
    const std::string path = ExecutableFolder() + "KLR52M.OVL";
    std::ifstream in(path);
    std::string largest;
    int largestCells = 0;
    cmcGTex texts(path);
    cmcGTex::SetCurrent(&texts);
    const std::string suffix = "_Cells";
    for (std::string line; std::getline(in, line);) {
        // Only lines like "#Name_Cells" are kept. A line of suffix length + 1 or less, such as
        // "#_Cells" (7 characters), is skipped because it would leave an empty name; "#X_Cells"
        // (8) gives "X".
        if (line.size() <= suffix.size() + 1 || line[0] != '#' ||
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        // For "#GI_Sheet_Conv_Cells", 20 characters, this takes 20 - 1 - 6 = 13 characters from
        // index 1, which gives "GI_Sheet_Conv".
        const std::string name = line.substr(1, line.size() - 1 - suffix.size());
        cuiSheet sheet(nullptr, 0, 0, texts, name);
        sheet.Build();
        // The comparison is strictly greater, so on a tie the sheet found first is kept.
        if (sheet.ColCount() * sheet.RowCount() > largestCells) {
            largestCells = sheet.ColCount() * sheet.RowCount();
            largest = name;
        }
    }
    // An unreadable file or one with no "_Cells" entries leaves largest empty.
    if (largest.empty()) {
        state.SkipWithError("no installed sheets");
        return;
    }
    for (auto _ : state) {
        cuiSheet sheet(nullptr, 0, 0, texts, largest);
        sheet.Show();
        benchmark::DoNotOptimize(sheet.RowCount());
    }
    // The label names the chosen sheet in the report.
    state.SetLabel(largest);
    state.counters["cells"] = largestCells;
    cmcGTex::SetCurrent(nullptr);
}
BENCHMARK(BM_BuildInstalledLargestSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klr
