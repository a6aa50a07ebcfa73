// Maker mode and printing through the controller: the access code in the about box, the
// command-line switch, the caution, the rebuilt tree and status panel, and print all on the tick.
#include "shell/maker_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "link/task.h"
#include "platform/exe_path.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "sheets/text_metrics.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "shell/printer_device.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/headless_frame.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// The middle tree node carries (Flag0=1), and the tests show it hidden until maker mode is on: the
// tree reads S1, S3 before and S1, S2, S3 after. S3's style is (NoPrint), so with maker mode off a
// print of all pages draws only S1.
const char* kOverlay =
    "#GI_Sys_AppTitle\nApp\n"
    "#GI_Sys_AppTitleRev\nApp 1\n#GI_Sys_Maker\nM\n"
    "#GI_Sys_Printer_Margins\n1,1,1,1\n#GI_Sys_Printer_FontPoints\n9\n#GI_Sys_Printer_FrameFont\n8\n"
    "#GI_Sys_Printer_NoPrinter\nNone.\n#GI_Sys_Printer_PrintingDialog\nP\nPrinting\nCancel\n"
    "#GI_App_InitialFile_MPT\n_MPT.hcf\n"
    "#GI_Mess_Maker_Caution\nCareful.\n"
    "#GI_StatusPanel_Maker\nMAKER\n"
    "#GI_Sys_TreeChangeDelay\n0\n"
    "#GI_WarningCheckList\n#\n"
    "#GI_Tree_Main_BasicCell\n\n"
    "#GI_Tree_Main_Body\n"
    "+{(%CallSheet:S1)}One\n"
    " +{(%CallSheet:S2)(Flag0=1)}Maker\n"
    " +{(%CallSheet:S3)}Three\n"
    "#\n"
    "#S1_Style\n\n#S1_BasicCell\n\n#S1_Cells\n{WH}one\n"
    "#S2_Style\n\n#S2_BasicCell\n\n#S2_Cells\n{WH}two\n"
    "#S3_Style\n(NoPrint)\n#S3_BasicCell\n\n#S3_Cells\n{WH}three\n"
    "#End_Of_Ovl\n";

// Counts document starts, new pages and document ends, and keeps each drawn text, on a fixed 2000
// by 3000 page at 240 dpi vertically. BeginDoc returns true because begun is at least 1 after its
// increment.
class CountingPrinter : public PrinterDevice {
public:
    int begun = 0, pages = 0, ended = 0;
    std::vector<std::string> texts;
    int PageWidth() const override { return 2000; }
    int PageHeight() const override { return 3000; }
    int DpiY() const override { return 240; }
    bool BeginDoc() override { return ++begun > 0; }
    void NewPage() override { ++pages; }
    void EndDoc() override { ++ended; }
    const TextMetrics& Metrics() const override { return metrics_; }
    void FillRect(const Rect&, Colour) override {}
    void FillPolygon(const std::vector<Point>&, Colour) override {}
    void DrawText(int, int, const cmcFont&, Colour, std::string_view text) override {
        texts.emplace_back(text);
    }

private:
    FixedTextMetrics metrics_;
};

// Always reports a printer and hands out its counting printer from Setup. The progress window
// calls do nothing, so the cancel callback is dropped and a job here can only end by running out.
class Service : public PrintService {
public:
    CountingPrinter printer;
    // Starts true; the print-all test expects it false while the job runs and true again once the
    // job has ended.
    bool enabled = true;
    bool HasPrinter() override { return true; }
    PrinterDevice* Setup() override { return &printer; }
    void EnableMain(bool on) override { enabled = on; }
    void OpenProgress(const std::string&, const std::string&, const std::string&,
                      std::function<void()>) override {}
    void CloseProgress() override {}
};

// Builds a started, ticking controller over a temporary data folder. Before the controller exists,
// it writes a signed clone image as text to KLR52M_MPT.hcf in that folder.
class Maker : public testing::Test {
protected:
    Maker() : ovl_(kOverlay) {
        // Points XDG_RUNTIME_DIR at a per-test temporary directory before indEnviron is built, so
        // nothing the environ creates there outlives the test.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        SetDataFolder(data_.Path() + "/");
        cmcEeprom initial(kImageSize);
        test::MakeSignedImage(initial);
        std::string text = test::JoinLines(test::CloneFileLines(initial));
        FILE* f = std::fopen(data_.File("KLR52M_MPT.hcf").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        env_ = std::make_unique<indEnviron>(kInstanceLockName, kSettingsKeyPath, 1920, 1080,
                                            data_.File("s.ini"));
        main_ = std::make_unique<indMain>(ovl_.Store(), *env_, sched_);
        frame_ = std::make_unique<test::HeadlessFrame>(ovl_.Store());
        main_->Start(*frame_);
        main_->StartTicking();
        // Drops any message boxes raised while starting, so each test counts only the boxes its
        // own steps cause.
        ui_.Clear();
    }
    // Runs before the members are destroyed, so the global data folder stops naming data_ before
    // that directory is deleted.
    ~Maker() override { SetDataFolder(""); }
    void Type(const std::string& text) {
        // Feeds the characters one by one, as key presses in the about box would.
        for (char c : text) main_->AboutKey(c);
    }
    // Walks the tree from node 0 until TreeNodeCell fails and collects each node's parameter, the
    // sheet after CallSheet, or an empty string where a node has none.
    std::vector<std::string> TreeSheets() {
        std::vector<std::string> names;
        const cmcCellObj* cell = nullptr;
        for (int n = 0; frame_->TreeNodeCell(n, cell); ++n) names.push_back(cell->parameter.value_or(""));
        return names;
    }

    // Declaration order matters: the scheduler, folders and overlay are declared before main_ and
    // frame_, so they are destroyed after the controller that refers to them.
    ManualScheduler sched_;
    test::TempDir runtime_;
    test::TempDir data_;
    test::OverlayFixture ovl_;
    test::ScriptedUi ui_;
    std::unique_ptr<indEnviron> env_;
    std::unique_ptr<indMain> main_;
    std::unique_ptr<test::HeadlessFrame> frame_;
};

TEST(AccessCode, KeepsTheLastSevenCharactersLowerCased) {
    AccessCodeBuffer buffer;
    bool matched = false;
    // After "xxKESTRE" the buffer holds the last seven characters lower-cased, "xkestre". Adding
    // 'L' makes "kestrel" and matches; a further 'k' shifts it to "estrelk", which does not.
    for (char c : std::string("xxKESTRE")) matched = buffer.Type(c);
    EXPECT_FALSE(matched);
    EXPECT_EQ(buffer.Typed(), "xkestre");
    EXPECT_TRUE(buffer.Type('L'));
    EXPECT_FALSE(buffer.Type('k'));
}

TEST(AccessCode, CommandLineSwitchIgnoresCase) {
    // Only an argument equal to "/kestrel", ignoring case, counts. A longer word, a bare word and
    // a dash prefix do not, and the first argument is the program path.
    EXPECT_TRUE(HasMakerSwitch({"/usr/bin/KLR52M", "/KeStReL"}));
    EXPECT_FALSE(HasMakerSwitch({"/usr/bin/KLR52M", "/kestrel2", "kestrel", "-kestrel"}));
}

// The buffer lives across openings of the about box, so "KESTRE" and then "L" complete the code.
// The caution box uses the app title and a leading newline. With the scripted default answer the
// mode turns on, the tree is rebuilt with S2, and the status panel shows the overlay's maker text.
TEST_F(Maker, CodeInUpperCaseSplitOverTwoOpeningsAsksTheCautionAndShowsMakerPages) {
    EXPECT_EQ(TreeSheets(), (std::vector<std::string>{"S1", "S3"}));
    Type("KESTRE");  // first opening of the about box
    EXPECT_TRUE(ui_.Boxes().empty());
    Type("L");  // the next opening
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].title, "App");
    EXPECT_EQ(ui_.Boxes()[0].text, "\nCareful.");
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ui_.Boxes()[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(main_->MakerMode);
    EXPECT_EQ(TreeSheets(), (std::vector<std::string>{"S1", "S2", "S3"}));
    EXPECT_EQ(frame_->makerPanel, "MAKER");

    // Once on, the mode stays and asks nothing more.
    Type("kestrel");
    // Calling EnterMakerMode directly while the mode is on raises no second caution.
    main_->EnterMakerMode();
    EXPECT_EQ(ui_.Boxes().size(), 1u);
}

TEST_F(Maker, CancelOnTheCautionLeavesMakerModeOffAndTheCodeWorksAgain) {
    // The Cancel answer is used for the first caution only. The second typing of the code raises
    // another box and turns maker mode on.
    ui_.Answer(MsgAnswer::Cancel);
    Type("kestrel");
    EXPECT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_FALSE(main_->MakerMode);
    EXPECT_EQ(TreeSheets(), (std::vector<std::string>{"S1", "S3"}));
    EXPECT_TRUE(frame_->makerPanel.empty());

    Type("kestrel");
    EXPECT_EQ(ui_.Boxes().size(), 2u);
    EXPECT_TRUE(main_->MakerMode);
}

// The first tick opens a sheet. The print-all command cell, sent with Enter, starts the job and
// disables the main window, and the ticks that follow run it to the end. The printed page needs no
// NewPage, since the first page of a document starts with BeginDoc.
TEST_F(Maker, PrintAllRunsOnTheTickOverTheFilteredTree) {
    Service service;
    main_->SetPrintService(&service);
    sched_.Advance(indMain::kTickMs);  // the first sheet opens
    ASSERT_NE(main_->Sheet(), nullptr);
    cmcCellObj cell;
    ParseCellSpec(cell, "{(%CL_Menu_File_Print_All)}", nullptr);
    cmcCellCapsule rq;
    rq.cell = &cell;
    rq.key = RK_Enter;
    main_->Command(rq);
    EXPECT_TRUE(main_->Printing().InProgress());
    EXPECT_FALSE(service.enabled);
    sched_.Advance(5 * indMain::kTickMs);
    EXPECT_FALSE(main_->Printing().InProgress());
    EXPECT_TRUE(service.enabled);
    // S1 only: the maker page is not in the tree and S3 is not printed.
    EXPECT_EQ(service.printer.begun, 1);
    EXPECT_EQ(service.printer.pages, 0);
    EXPECT_EQ(service.printer.ended, 1);
    EXPECT_EQ(main_->Printing().Pages(), 1);
}

// The command is sent without Enter, so it only sets the cell's state. The disabled flag stays
// clear for S1 and is set once the NoPrint sheet S3 is open. The state is reset to 0 first, so the
// flag must come from the second call.
TEST_F(Maker, PrintCurrentIsDisabledForANoPrintSheet) {
    sched_.Advance(indMain::kTickMs);
    cmcCellObj cell;
    ParseCellSpec(cell, "{(%CL_Menu_File_Print_Current)}", nullptr);
    cmcCellCapsule rq;
    rq.cell = &cell;
    main_->Command(rq);
    EXPECT_FALSE(cell.state & kStateDisabled);
    main_->OpenSheet("S3");
    cell.state = 0;
    main_->Command(rq);
    EXPECT_TRUE(cell.state & kStateDisabled);
}

}  // namespace
}  // namespace klr
