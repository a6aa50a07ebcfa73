// Printing without a printer: page rectangle, frame, fitting passes, paper cells, and print
// jobs (current and all) on a recording printer and a scripted printing service.
#include "shell/printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "sheets/cell_obj.h"
#include "sheets/list_bounds.h"
#include "sheets/outline.h"
#include "sheets/sheet.h"
#include "sheets/text_metrics.h"
#include "shell/print_layout.h"
#include "shell/print_sheet.h"
#include "shell/printer_device.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/scripted_ui.h"

namespace klr {
namespace {

// A printer that keeps every call as a line of text.
class RecordingPrinter : public PrinterDevice {
public:
    // Page size and vertical dpi are plain fields, so a test can shrink the page before a job, as
    // the fitting and print-current tests do.
    int width = 1000;
    int height = 1400;
    int dpi = 120;
    bool acceptDoc = true;
    std::vector<std::string> log;
    std::vector<std::string> texts;  // drawn texts, in order
    std::vector<Rect> fills;
    std::vector<Colour> fillColours;
    int polygons = 0;

    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int DpiY() const override { return dpi; }
    bool BeginDoc() override {
        log.push_back("begin");
        // Returning acceptDoc as false lets a test see how a job handles a document the printer
        // refuses.
        return acceptDoc;
    }
    void NewPage() override { log.push_back("page"); }
    void EndDoc() override { log.push_back("end"); }
    const TextMetrics& Metrics() const override { return metrics_; }
    void FillRect(const Rect& rect, Colour colour) override {
        fills.push_back(rect);
        fillColours.push_back(colour);
    }
    void FillPolygon(const std::vector<Point>&, Colour) override { ++polygons; }
    // Each line gives the text's origin and the text itself, with " (white)" added for white ink,
    // so tests can check both placement and colour.
    void DrawText(int x, int y, const cmcFont&, Colour colour, std::string_view text) override {
        texts.push_back(std::string(text));
        log.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text) +
                      (colour == kClWhite ? " (white)" : ""));
    }
    // Counts log lines equal to the whole entry, so "page" does not match a drawn text such as
    // "text 10,20 page".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : log) n += e == entry;
        return n;
    }

private:
    FixedTextMetrics metrics_;
};

// Each answer is a field a test can change. Setup returns null when setupOk is false, the progress
// window's texts and cancel callback are kept, and Preview paints straight onto the same recording
// printer.
class ScriptedService : public PrintService {
public:
    RecordingPrinter printer;
    bool installed = true;
    bool setupOk = true;
    bool mainEnabled = true;
    int progressOpened = 0;
    int progressClosed = 0;
    std::vector<std::string> progressTexts;
    // Holds the progress window's cancel action, so a test can press Stop by calling it.
    std::function<void()> cancel;

    bool HasPrinter() override { return installed; }
    PrinterDevice* Setup() override { return setupOk ? &printer : nullptr; }
    void EnableMain(bool enabled) override { mainEnabled = enabled; }
    void OpenProgress(const std::string& caption, const std::string& message, const std::string& button,
                      std::function<void()> onCancel) override {
        ++progressOpened;
        progressTexts = {caption, message, button};
        cancel = std::move(onCancel);
    }
    void CloseProgress() override { ++progressClosed; }
    bool skipEmptyLists = false;
    int previews = 0;
    bool SkipEmptyLists() const override { return skipEmptyLists; }
    bool Preview(const std::function<void(PrinterDevice&)>& paint) override {
        ++previews;
        paint(printer);
        return true;
    }
};

// Margins are all zero with blanks around the numbers. Body text is 36 points and the frame font
// 10. The heading takes four placeholders. The tree has four nodes, the last naming no sheet. S1
// has a title, S2 is NoPrint, S3 has a coloured cell, and Wide is one long cell.
const char* kOverlay =
    "#GI_Sys_AppTitle\nApp\n"
    "#GI_Sys_AppTitleRev\nApp Rev 1\n"
    "#GI_Sys_Maker\nMaker\n"
    "#GI_Sys_Printer_Margins\n 0 , 0,0,  0\n"
    "#GI_Sys_Printer_FontPoints\n36\n"
    "#GI_Sys_Printer_FrameFont\n10\n"
    "#GI_Sys_Printer_NoPrinter\nNo printer.\nInstall one.\n"
    "#GI_Sys_Printer_PrintingDialog\nPrinting\nPrinting & waiting\nStop\n"
    "#GI_Sys_Printer_Heading\n%1 %2 %3/%4\n"
    "#GI_Tree_Main_BasicCell\n\n"
    "#GI_Tree_Main_Body\n"
    "+{(%CallSheet:S1)}One\n"
    " +{(%CallSheet:S2)}Two\n"
    " +{(%CallSheet:S3)}Three\n"
    "+{}No cell parameter\n"
    "#\n"
    "#S1_Style\n(TitleString=First)\n#S1_BasicCell\n\n#S1_Cells\n{WH}one\n"
    "#S2_Style\n(NoPrint)\n#S2_BasicCell\n\n#S2_Cells\n{WH}two\n"
    "#S3_Style\n\n#S3_BasicCell\n\n#S3_Cells\n{WH}three|{WH(Color=clYellow)}y\n"
    "#Wide_Style\n\n#Wide_BasicCell\n\n#Wide_Cells\n{WH}aaaa\n"
    "#End_Of_Ovl\n";

// Margins read left, top, right, bottom in millimetres, converted at the vertical dpi and taken
// off the page. For example, 10 mm at 600 dpi is 10 / 25.4 × 600 = 236.2, which gives 236, and 5
// mm is 118. Negative margins become 0, and values too large for the page are held to INT_MAX, so
// a huge right margin leaves the right edge at -INT_MAX.
TEST(PrintLayout, PageRectangleFromMarginsAtTheVerticalResolution) {
    struct Case {
        const char* name;
        const char* margins;
        int width, height, dpi;
        Rect expected;
    };
    const Case cases[] = {
        {"10 mm at 600 dpi is 236 pixels",
         "10,10,10,10",
         4960,
         7016,
         600,
         {236, 236, 4960 - 236, 7016 - 236}},
        {"blanks around numbers", " 10 ,  20,5 ,0 ", 1000, 2000, 600, {236, 472, 1000 - 118, 2000}},
        {"fractions of a millimetre", "25.4,0,0,0", 1000, 1000, 300, {300, 0, 1000, 1000}},
        {"missing and unreadable numbers are 0", "10,x", 1000, 1000, 600, {236, 0, 1000, 1000}},
        {"negative margins do not widen the page", "-10,0,0,-5", 1000, 1000, 600, {0, 0, 1000, 1000}},
        {"margins past any paper stay within int",
         "99999999,0,1e300,0",
         1000,
         1000,
         600,
         {INT_MAX, 0, -INT_MAX, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PageRect(ParseMargins(c.margins), c.width, c.height, c.dpi), c.expected);
    }
}

TEST(PrintLayout, FontHeightsFrameAndProgressWindow) {
    // Heights are negative pixel counts of points × dpi / 72, rounded: 9 × 600 / 72 = 75 gives
    // -75, and a product past int is held to -INT_MAX.
    EXPECT_EQ(PrinterFontHeight(9, 600), -75);
    EXPECT_EQ(PrinterFontHeight(10, 120), -17);  // 16.67 rounds up
    EXPECT_EQ(PrinterFontHeight(INT_MAX, 1200), -INT_MAX);
    // Edges from impossible numbers: the extent is held to int, never overflowed.
    EXPECT_EQ((Rect{INT_MAX, INT_MIN, INT_MIN, INT_MAX}.Width()), INT_MIN);
    // INT_MIN - INT_MAX would overflow, so Width is held at INT_MIN; INT_MAX - INT_MIN is held at
    // INT_MAX.
    EXPECT_EQ((Rect{INT_MAX, INT_MIN, INT_MIN, INT_MAX}.Height()), INT_MAX);

    // fh 17: a = round(2.7) = 3; the body starts 6a below the header line and ends 6a above the footer.
    const PrintFrame f = LayOutFrame({100, 200, 900, 1200}, 17, 50, 30);
    EXPECT_EQ(f.a, 3);
    EXPECT_EQ(f.headingX, 900 - 1 - 50);
    EXPECT_EQ(f.revisionX, 100);
    EXPECT_EQ(f.makerX, 900 - 1 - 30);
    EXPECT_EQ(f.makerY, 1200 - 17 - 1);
    // Each bar is a high. The top bar starts a below the 17-pixel header line (200 + 17 + 3 =
    // 220), and the bottom bar ends a above the footer line (1200 - 17 - 3 = 1180).
    EXPECT_EQ(f.topBar, (Rect{100, 220, 900, 223}));
    EXPECT_EQ(f.bottomBar, (Rect{100, 1177, 900, 1180}));
    EXPECT_EQ(f.body, (Rect{100, 235, 900, 1165}));

    // For width 200, line height 13 and button height 25: the window is 400 wide and 114 high. The
    // message is a 13-pixel line from 100 to 300, starting at 26. The button is 25 high and ends
    // 13 above the bottom (76 + 25 = 101).
    const ProgressLayout p = LayOutProgress(200, 13, 25);
    EXPECT_EQ(p.clientWidth, 400);
    EXPECT_EQ(p.clientHeight, 114);
    EXPECT_EQ(p.message, (Rect{100, 26, 300, 39}));
    EXPECT_EQ(p.button, (Rect{80, 114 - 38, 320, 114 - 38 + 25}));
}

class PrintFixture : public testing::Test {
protected:
    PrintFixture() : ovl_(kOverlay) {}
    // Builds a job on the recording printer with no cell handler; the page-printed flag and the
    // cancel flag are optional.
    SheetPrint Job(bool* pagePrinted = nullptr, const bool* cancel = nullptr) {
        return SheetPrint{ovl_.Store(), service_.printer, nullptr, cancel, pagePrinted, false, {}};
    }
    test::OverlayFixture ovl_;
    test::ScriptedUi ui_;
    ScriptedService service_;
};

TEST_F(PrintFixture, SheetTwiceAsWideAsTheBodyIsPrintedWithTheFontHalved) {
    // dpi 120: scale 1, 36 points = 60 pixels, so "aaaa" is 4 x 30 + 8 = 128 wide. The frame
    // font (10 points, fh 17, a 3) leaves a body 64 wide: the grid is twice as wide.
    RecordingPrinter& printer = service_.printer;
    printer.width = 64;
    SheetPrint job = Job();
    ASSERT_TRUE(PrintSheet(job, "Wide", {0, 0, 64, 1000}));
    // 60 halved is 30, which still leaves the 8-pixel padding too wide (68); the third pass fits.
    EXPECT_EQ(job.passes, 3);
    EXPECT_EQ(job.fontHeight, 28);
}

TEST_F(PrintFixture, FittingStopsAfterThreeTestsAndNeverReachesFontHeightZero) {
    SheetPrint job = Job();
    // A page whose body has no height at all: three shrinks, then the fourth build prints.
    ASSERT_TRUE(PrintSheet(job, "Wide", {0, 0, 64, 60}));
    // passes counts grid builds, so three shrinking tests and the final build make four, and the
    // font height stops at 1.
    EXPECT_EQ(job.passes, 4);
    EXPECT_EQ(job.fontHeight, 1);
}

// With the heading 5 × 8 = 40 wide, it starts at 990 - 1 - 40 = 949, and the bottom line sits at
// 1380 - 17 - 1 = 1362.
TEST_F(PrintFixture, PageCarriesFrameAndCellsOnPaperColours) {
    RecordingPrinter& printer = service_.printer;
    bool pagePrinted = false;
    SheetPrint job = Job(&pagePrinted);
    // Title at the page's top-left; the heading ends 1 pixel left of the right edge (5
    // characters of 8 pixels in the 17-pixel frame font); at the bottom the program's title with
    // revision left and the maker line right.
    job.heading = "a.hcf";
    ASSERT_TRUE(PrintSheet(job, "S1", {10, 20, 990, 1380}));
    EXPECT_EQ(printer.log[0], "text 10,20 First");
    EXPECT_EQ(printer.log[1], "text " + std::to_string(990 - 1 - 5 * 8) + ",20 a.hcf");
    const std::string bottom = std::to_string(1380 - 17 - 1);
    EXPECT_EQ(printer.log[2], "text 10," + bottom + " App Rev 1");
    EXPECT_EQ(printer.log[3], "text " + std::to_string(990 - 1 - 5 * 8) + "," + bottom + " Maker");
    // The cell sits at the body's top-left (20 + 17 + 6 x 3), white with black text.
    EXPECT_EQ(printer.fills[2], (Rect{10, 55, 10 + 3 * 30 + 8, 55 + 62}));
    EXPECT_EQ(printer.fillColours[2], kClWhite);
    EXPECT_EQ(printer.log[4], "text 14,56 one");

    EXPECT_TRUE(pagePrinted);
    EXPECT_EQ(printer.Count("page"), 0);  // the first page of a document needs no new page
    // A coloured cell prints grey with white text; a second sheet starts a new page.
    ASSERT_TRUE(PrintSheet(job, "S3", {10, 20, 990, 1380}));
    EXPECT_EQ(printer.Count("page"), 1);
    // The yellow cell's fill is the mid grey, and its text is logged as white.
    EXPECT_EQ(printer.fillColours.back(), 0x606060u);
    EXPECT_EQ(printer.log.back().substr(printer.log.back().size() - 9), "y (white)");
}

// A handler that marks every cell with an id as a warning.
class WarningEverywhere : public CellHandler {
public:
    // Marks every request as a warning and gives each cell a value, so which cells draw a cross
    // depends only on the layout.
    HandleResult Handle(cmcCellCapsule& request, bool) override {
        request.warning = true;
        request.outText = "v";
        return HandleResult::None;
    }
};

TEST_F(PrintFixture, WarningCellsPrintACross) {
    // Of the two cells only the first carries an id, (%CallSheet), so one cross is expected.
    test::OverlayFixture ovl(
        "#W_Style\n\n#W_BasicCell\n\n#W_Cells\n{WH(%CallSheet)}value|{WH}label\n"
        "#GI_Sys_AppTitleRev\nR\n#GI_Sys_Maker\nM\n#GI_Sys_Printer_FrameFont\n8\n"
        "#GI_Sys_Printer_FontPoints\n9\n#End_Of_Ovl\n");
    WarningEverywhere handler;
    SheetPrint job{ovl.Store(), service_.printer, &handler, nullptr, nullptr, false, {}};
    ASSERT_TRUE(PrintSheet(job, "W", {0, 0, 1000, 1000}));
    EXPECT_EQ(service_.printer.polygons, 2);  // one cross of two bands, for the one cell with an id
}

TEST_F(PrintFixture, NoPrinterAndCancelledSetupPrintNothing) {
    indPrinting printing(ovl_.Store());
    printing.SetService(&service_);
    service_.installed = false;
    // With no printer installed, an error box with the app title shows both lines of the
    // no-printer text after a leading newline.
    printing.Print(false, "S1", false, nullptr);
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].title, "App");
    EXPECT_EQ(ui_.Boxes()[0].text, "\nNo printer.\nInstall one.");
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Error);

    service_.installed = true;
    service_.setupOk = false;
    // When Setup returns no device the job stops without a message: main stays enabled, no
    // progress window opens and nothing reaches the printer.
    printing.Print(false, "S1", false, nullptr);
    EXPECT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_TRUE(service_.mainEnabled);
    EXPECT_EQ(service_.progressOpened, 0);
    EXPECT_TRUE(service_.printer.log.empty());
}

TEST_F(PrintFixture, PrintCurrentOpensAndClosesTheProgressWindow) {
    indPrinting printing(ovl_.Store());
    printing.SetService(&service_);
    service_.printer.width = 600;
    service_.printer.height = 800;
    printing.Print(false, "S1", false, nullptr);
    // The progress window takes its caption, message and button from the three lines of the
    // printing dialog text.
    EXPECT_EQ(service_.progressTexts, (std::vector<std::string>{"Printing", "Printing & waiting", "Stop"}));
    EXPECT_EQ(service_.progressOpened, 1);
    EXPECT_EQ(service_.progressClosed, 1);
    EXPECT_TRUE(service_.mainEnabled);
    EXPECT_EQ(printing.Pages(), 1);
    EXPECT_EQ(service_.printer.log.front(), "begin");
    EXPECT_EQ(service_.printer.log.back(), "end");

    // A NoPrint sheet: the progress window comes and goes, no document at all.
    service_.printer.log.clear();
    // For the NoPrint sheet the window still opens and closes, but BeginDoc is never called.
    printing.Print(false, "S2", true, nullptr);
    EXPECT_EQ(service_.progressClosed, 2);
    EXPECT_TRUE(service_.printer.log.empty());
}

class PrintAll : public PrintFixture {
protected:
    // Builds the main tree from the overlay and gives the printing object the scripted service, so
    // each test starts a job against the same four nodes.
    PrintAll() : tree_(ovl_.Store(), "GI_Tree_Main", OutlineKind::Tree), printing_(ovl_.Store()) {
        printing_.SetService(&service_);
    }
    void Start() {
        // The node source points cell at node n and returns false past the last node, which is
        // what ends the walk.
        printing_.Print(true, "S1", false, [this](int n, const cmcCellObj*& cell) {
            if (n >= tree_.Size()) return false;
            cell = &tree_.Cell(n);
            return true;
        });
    }
    int RunToEnd() {
        int steps = 0;
        // Steps until the job ends, with a cap of 100 so a job that never ends fails instead of
        // hanging. Each step first checks that the main window is still disabled.
        while (printing_.InProgress() && steps < 100) {
            EXPECT_FALSE(service_.mainEnabled);
            printing_.Step();
            ++steps;
        }
        return steps;
    }
    cmcOutline tree_;
    indPrinting printing_;
};

TEST_F(PrintAll, NoPrintSheetInTheMiddleIsSkippedSilently) {
    Start();
    EXPECT_TRUE(printing_.InProgress());
    EXPECT_TRUE(service_.printer.log.empty());  // the document begins on the first tick
    // Four nodes give four steps: S1 is printed, S2 is skipped as NoPrint, S3 goes on a new page,
    // and the last node names no sheet.
    EXPECT_EQ(RunToEnd(), 4);                   // one step per node
    const RecordingPrinter& p = service_.printer;
    EXPECT_EQ(p.Count("begin"), 1);
    EXPECT_EQ(p.Count("page"), 1);  // S1 and S3, the second on a new page
    EXPECT_EQ(p.Count("end"), 1);
    EXPECT_EQ(printing_.Pages(), 2);
    EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "two"), 0);
    EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "three"), 1);
    EXPECT_TRUE(ui_.Boxes().empty());
    EXPECT_TRUE(service_.mainEnabled);
    EXPECT_EQ(service_.progressClosed, 1);
}

TEST_F(PrintAll, EveryPageNamesTheFileTheDateAndItsNumberOfAll) {
    // With the heading template "%1 %2 %3/%4", each page gets the file name, the given date text
    // and its number out of the planned total.
    printing_.SetHeading("radio.hcf", "2026-12-13");
    Start();
    // The planned total is known as soon as the job starts, before any step has run.
    EXPECT_EQ(printing_.PlannedPages(), 2);  // S2 is NoPrint, the last node names no sheet
    RunToEnd();
    const std::vector<std::string>& t = service_.printer.texts;
    EXPECT_EQ(std::count(t.begin(), t.end(), "radio.hcf 2026-12-13 1/2"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "radio.hcf 2026-12-13 2/2"), 1);
}

TEST_F(PrintAll, PreviewDrawsTheSamePagesAtOnceWithoutTheProgressWindow) {
    printing_.SetHeading("radio.hcf", "2026-12-13");
    // The preview paints the whole document in one call, so the job is never in progress and the
    // main window is never disabled.
    printing_.Preview(true, "S1", false, [this](int n, const cmcCellObj*& cell) {
        if (n >= tree_.Size()) return false;
        cell = &tree_.Cell(n);
        return true;
    });
    EXPECT_EQ(service_.previews, 1);
    EXPECT_FALSE(printing_.InProgress());
    EXPECT_EQ(printing_.Pages(), 2);
    const RecordingPrinter& p = service_.printer;
    EXPECT_EQ(p.log.front(), "begin");
    EXPECT_EQ(p.Count("page"), 1);
    EXPECT_EQ(p.log.back(), "end");
    EXPECT_EQ(std::count(p.texts.begin(), p.texts.end(), "radio.hcf 2026-12-13 2/2"), 1);
    EXPECT_EQ(service_.progressOpened, 0);
    EXPECT_TRUE(service_.mainEnabled);
}

// List entries show nothing (none in use); settings outside a list show a value.
class NothingInUse : public CellHandler {
public:
    // Cells whose category has no list entries get the value "5"; list cells get empty text,
    // standing for entries not in use.
    HandleResult Handle(cmcCellCapsule& request, bool) override {
        request.outText = ListEntries(request.cell->category) == 0 ? "5" : "";
        return HandleResult::None;
    }
};

TEST(PrintEmptyLists, ListPagesWithoutAnEntryInUseAreLeftOutOnlyWhenChosen) {
    // Keeps kOverlay up to the tree and replaces the tree with three sheets. L holds only a list
    // cell, P only a plain setting, and M a setting beside a list cell.
    test::OverlayFixture ovl(
        std::string(kOverlay).substr(0, std::string(kOverlay).find("#GI_Tree_Main_BasicCell")) +
        "#GI_Tree_Main_BasicCell\n\n#GI_Tree_Main_Body\n+{(%CallSheet:L)}List\n+{(%CallSheet:P)}Plain\n"
        "+{(%CallSheet:M)}Mixed\n#\n"
        "#L_Style\n\n#L_BasicCell\n\n#L_Cells\nCh|{SWH(%CT_Conv.CL_PersConv_FreqRx[0])}000.0000\n"
        "#P_Style\n\n#P_BasicCell\n\n#P_Cells\nComment|{WH(%CL_Comm_CloneComment1)}WWWW\n"
        "#M_Style\n\n#M_BasicCell\n\n#M_Cells\nTiming|{SWH(%CL_DtmfDTMFDurationTimer)}0000\n"
        "Memory|{SWH(%CT_Dtmf.CL_DtmfCode[0])}0000\n#End_Of_Ovl\n");
    test::ScriptedUi ui;
    cmcOutline tree(ovl.Store(), "GI_Tree_Main", OutlineKind::Tree);
    NothingInUse handler;
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        ScriptedService service;
        service.skipEmptyLists = skip;
        indPrinting printing(ovl.Store());
        printing.SetService(&service);
        printing.SetHandler(&handler);
        printing.SetHeading("a.hcf", "d");
        printing.Print(true, "L", false, [&tree](int n, const cmcCellObj*& cell) {
            if (n >= tree.Size()) return false;
            cell = &tree.Cell(n);
            return true;
        });
        while (printing.InProgress()) printing.Step();
        // Only L has nothing but unused list cells, so choosing to skip drops just that page: 3
        // pages become 2, in the planned count too.
        EXPECT_EQ(printing.Pages(), skip ? 2 : 3);
        EXPECT_EQ(printing.PlannedPages(), skip ? 2 : 3);
        const std::vector<std::string>& t = service.printer.texts;
        EXPECT_EQ(std::count(t.begin(), t.end(), "Comment"), 1);  // the page without list cells stays
        EXPECT_EQ(std::count(t.begin(), t.end(), "Ch"), skip ? 0 : 1);
        // A page with settings beside its empty list keeps them.
        EXPECT_EQ(std::count(t.begin(), t.end(), "Timing"), 1);
    }
}

TEST_F(PrintAll, CancelKeepsThePagesPrintedAndEndsTheDocumentAfterTheRemainingTicks) {
    Start();
    printing_.Step();  // S1 printed
    // Pressing Stop after S1 has printed keeps that page. The remaining nodes still take one step
    // each, and no new page starts before the document ends.
    service_.cancel();
    EXPECT_TRUE(printing_.CancelRequested());
    EXPECT_EQ(RunToEnd(), 3);
    EXPECT_EQ(printing_.Pages(), 1);
    EXPECT_EQ(service_.printer.Count("page"), 0);
    EXPECT_EQ(service_.printer.log.back(), "end");
    EXPECT_TRUE(service_.mainEnabled);
    EXPECT_EQ(service_.progressClosed, 1);
}

TEST_F(PrintAll, DocumentRefusedByThePrinterEndsTheJobWithAMessage) {
    // A refused BeginDoc ends the job on its first step with an error box. EndDoc is never called,
    // and the main window is enabled again.
    service_.printer.acceptDoc = false;
    Start();
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(printing_.Pages(), 0);
    EXPECT_EQ(service_.printer.Count("end"), 0);
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(service_.mainEnabled);
}

}  // namespace
}  // namespace klr
