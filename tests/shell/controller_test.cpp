// The controller without a window: start-up, title and modified mark, files and the save
// question, view memory, the warning check, the model commands and every command state.
#include "shell/controller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <tuple>

#include "image/clone_file.h"
#include "platform/exe_path.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "sheets/sheet.h"
#include "shell/environ.h"
#include "shell/file_open.h"
#include "tests/support/clone_file_text.h"
#include "tests/support/headless_frame.h"
#include "tests/support/overlay_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

// The app title, file dialog and message texts, two warning checks with parameters S1 and S2, and
// a tree of five pages under "Rig". The Flag0 and Flag1 pages are left out of the tree at
// start-up. Sheet S1 is a 3x3 grid of selectable cells and S2 is a 1x2 one.
const char* kOverlay =
    "#GI_Sys_AppTitle\nApp\n"
    "#GI_Sys_Dialog_FOpen\nhcf\nClone files (*.hcf)\n"
    "#GI_Sys_LockoutNewerData\n1\n"
    "#GI_Sys_MyHelpFile\nhelp.html\n"
    "#GI_App_InitialFile_MPT\n_MPT.hcf\n"
    "#GI_App_InitialFile_CPS\n_CPS.hcf\n"
    "#GI_AppMess_ChangeModel\nChange the model?\n"
    "#GI_AppNote_Model_CpsNotOffered\nOnly MPT.\n"
    "#GI_Mess_Confirm_WriteFile\nSave the changes to %s?\n"
    "#GI_Mess_Confirm_WriteAnother\nSave before opening the file again?\n"
    "#GI_Mess_FileErr_Headline\nBad file.\n"
    "#GI_Mess_FileErr_FileOpen\nCannot open.\n#GI_Mess_FileErr_FileAccess\nAccess.\n"
    "#GI_Mess_FileErr_Model\nModel.\n#GI_Mess_FileErr_Extra\nExtra.\n#GI_Mess_FileErr_MapRev\nMapRev.\n"
    "#GI_Mess_FileErr_Format\nFormat.\n#GI_Mess_FileErr_Coverage\nCoverage.\n#GI_Mess_FileErr_Data\nData.\n"
    "#GI_Mess_FileErr_Newer\nNewer.\n"
    "#GI_WarningCheckList\n"
    "{(%CL_Check_Person_Identity_Mpt:S1)}\n"
    "{(%CL_Check_SelGrp_Error:S2)}\n"
    "#\n"
    "#GI_Tree_Main_BasicCell\n\n"
    "#GI_Tree_Main_Body\n"
    "+Rig\n"
    " +{(%CallSheet:S1)}One\n"
    " +{(%CallSheet:S2)}Two\n"
    " +{(%CallSheet:S3)(Flag0=1)}Maker\n"
    " +{(%CallSheet:S4)(Flag1=1)}Cps only\n"
    " +{(%CallSheet)}No sheet\n"
    "#\n"
    "#S1_Style\n\n#S1_BasicCell\n\n#S1_Cells\n"
    "{S}a|{S}b|{S}c\n{S}d|{S}e|{S}f\n{S}g|{S}h|{S}i\n"
    "#S2_Style\n\n#S2_BasicCell\n\n#S2_Cells\n{S}x|{S}y\n"
    "#End_Of_Ovl\n";

// Reports a warning for every check cell whose parameter is in the set.
class WarningHandler : public CellHandler {
public:
    // Parameters whose check cells report a warning. A cell without a parameter is never flagged.
    std::set<std::string> warn;
    int requests = 0;
    HandleResult Handle(cmcCellCapsule& request, bool) override {
        ++requests;
        if (request.cell && request.cell->parameter && warn.count(*request.cell->parameter))
            request.warning = true;
        return HandleResult::None;
    }
};

class Controller : public testing::Test {
protected:
    // Points XDG_RUNTIME_DIR and the data folder at temporary folders, and writes the initial MPT
    // file that start-up must find. The settings file goes in the data folder as well.
    Controller() : ovl_(kOverlay) {
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        SetDataFolder(data_.Path() + "/");
        test::MakeSignedImage(initial_);
        WriteImage(data_.File("KLR52M_MPT.hcf"), initial_);
        env_ = std::make_unique<indEnviron>(kInstanceLockName, kSettingsKeyPath, 1920, 1080,
                                            data_.File("s.ini"));
        // The controller keeps references to the store, the environment and the scheduler. All
        // three are declared before main_, so they outlive it.
        main_ = std::make_unique<indMain>(ovl_.Store(), *env_, sched_);
        main_->SetHandler(&handler_);
        frame_ = std::make_unique<test::HeadlessFrame>(ovl_.Store());
    }
    // Restores the data folder so no later test sees this fixture's temporary one.
    ~Controller() override { SetDataFolder(""); }

    static void WriteImage(const std::string& path, const cmcEeprom& image) {
        FILE* f = std::fopen(path.c_str(), "wb");
        std::string text = test::JoinLines(test::CloneFileLines(image));
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Clearing the UI after start-up means each test counts only the message boxes it causes
    // itself.
    void Start() {
        main_->Start(*frame_);
        main_->StartTicking();
        ui_.Clear();
    }
    // Time moves on; the tick runs every 50 ms.
    void Tick(int ms = indMain::kTickMs) { sched_.Advance(ms); }
    // Selects the tree entry whose sheet is name and lets the tick open it.
    void ShowSheet(int entry) {
        // The current sheet is closed so that the next tick opens the newly selected entry.
        frame_->SelectTreeEntry(entry);
        main_->CloseSheet();
        Tick();
    }
    // An edit made directly on the image, followed by what the controller needs to notice it:
    // restart the warning countdown and work out the modified mark again.
    void Edit(int address, std::uint8_t value) {
        main_->MainImage.SetByte(address, value);
        main_->ScheduleWarningCheck();
        main_->UpdateModified();
    }
    std::string Saved(const std::string& name) { return files_.File(name); }
    // Parses the spec with no context, giving a bare command cell.
    cmcCellObj CommandCell(const std::string& spec) {
        cmcCellObj cell;
        ParseCellSpec(cell, spec, nullptr);
        return cell;
    }
    // With no key set, Command only reports the item's state into the cell. Part of the parsed
    // state is masked off first, so what is read back comes from Command.
    cmcCellObj Query(const std::string& spec) {
        cmcCellObj cell = CommandCell(spec);
        cell.state = static_cast<std::uint8_t>(cell.state & ~0x3C);
        cmcCellCapsule rq;
        rq.cell = &cell;
        main_->Command(rq);
        return cell;
    }
    // RK_Enter makes Command carry out the item rather than only report on it.
    void Run(const std::string& spec) {
        cmcCellObj cell = CommandCell(spec);
        cmcCellCapsule rq;
        rq.cell = &cell;
        rq.key = RK_Enter;
        main_->Command(rq);
    }

    ManualScheduler sched_;
    test::TempDir runtime_;
    test::TempDir data_;
    test::TempDir files_;
    test::OverlayFixture ovl_;
    test::ScriptedUi ui_;
    cmcEeprom initial_{kImageSize};
    std::unique_ptr<indEnviron> env_;
    WarningHandler handler_;
    std::unique_ptr<indMain> main_;
    std::unique_ptr<test::HeadlessFrame> frame_;
};

TEST_F(Controller, StartsUntitledWithTheTemplateAndTheFilteredTree) {
    // A stored model of 1 is replaced at start-up: the environment gets 0 and the controller runs
    // MPT.
    env_->ModelType = 1;
    Start();
    EXPECT_EQ(frame_->caption, "Untitled - App");
    EXPECT_FALSE(main_->Modified());
    EXPECT_TRUE(main_->MainImage.Equals(initial_));
    EXPECT_TRUE(main_->TemplateImage.Equals(initial_));
    EXPECT_EQ(env_->ModelType, 0);
    EXPECT_EQ(main_->ModelType, kModelMpt);
    EXPECT_TRUE(frame_->toolBarShown);
    EXPECT_GE(frame_->toolBarRefreshes, 1);
    std::vector<std::string> captions;
    for (const auto& e : frame_->Tree()->Entries()) captions.push_back(e.cell->Caption());
    // The Flag0 and Flag1 pages are filtered out. "No sheet" stays in the tree even though it
    // opens nothing.
    EXPECT_EQ(captions, (std::vector<std::string>{"Rig", "One", "Two", "No sheet"}));

    // The first node is no sheet; selecting a page opens it on the next tick.
    Tick();
    EXPECT_EQ(main_->Sheet(), nullptr);
    frame_->SelectTreeEntry(1);
    Tick();
    ASSERT_NE(main_->Sheet(), nullptr);
    EXPECT_EQ(main_->SheetName(), "S1");
    // A node with CallSheet but no parameter opens nothing.
    frame_->SelectTreeEntry(3);
    main_->CloseSheet();
    Tick();
    EXPECT_EQ(main_->Sheet(), nullptr);
    // Nothing opens while the window is hidden.
    frame_->visible = false;
    frame_->SelectTreeEntry(1);
    Tick();
    EXPECT_EQ(main_->Sheet(), nullptr);
}

TEST(ControllerStart, MissingInitialFileIsFatal) {
    // Without KLR52M_MPT.hcf, Start ends the process with exit code 3 and names the missing file.
    EXPECT_EXIT(
        {
            test::TempDir data;
            test::OverlayFixture ovl(kOverlay);
            test::ScriptedUi ui;
            SetDataFolder(data.Path() + "/");
            setenv("XDG_RUNTIME_DIR", data.Path().c_str(), 1);
            indEnviron env(kInstanceLockName, kSettingsKeyPath, 800, 600, data.File("s.ini"));
            ManualScheduler sched;
            indMain m(ovl.Store(), env, sched);
            test::HeadlessFrame frame(ovl.Store());
            m.Start(frame);
        },
        testing::ExitedWithCode(3), "Cannot open '.*KLR52M_MPT.hcf'");
}

TEST_F(Controller, ModifiedMarkStaysSetWhenAnEditIsUndoneByHand) {
    Start();
    EXPECT_FALSE(main_->Modified());
    main_->UpdateModified();
    EXPECT_FALSE(main_->Modified());
    std::uint8_t old = main_->MainImage.GetByte(0x1135);
    Edit(0x1135, static_cast<std::uint8_t>(old + 1));
    EXPECT_TRUE(main_->Modified());
    // Putting the byte back by hand does not clear the mark. Only MarkSaved does.
    Edit(0x1135, old);
    EXPECT_TRUE(main_->Modified());
    // The title carries no mark.
    EXPECT_EQ(frame_->caption, "Untitled - App");
    main_->MarkSaved();
    EXPECT_FALSE(main_->Modified());
    main_->MarkModified();
    EXPECT_TRUE(main_->Modified());
}

TEST_F(Controller, SaveAndOpenRoundTripKeepTitleAndMark) {
    Start();
    Edit(0x1135, 0x5A);
    frame_->AnswerSave(Saved("first.hcf"));
    // The file has no name yet, so Save shows the save dialog, which is preset to "Untitled", the
    // hcf extension and the overlay's filter.
    Run("{(%CL_Menu_File_Save)}");  // untitled: goes through Save As
    ASSERT_EQ(frame_->dialogs.size(), 1u);
    EXPECT_EQ(frame_->dialogs[0].fileName, "Untitled");
    EXPECT_EQ(frame_->dialogs[0].defaultExtension, "hcf");
    EXPECT_EQ(frame_->dialogs[0].filter, "Clone files (*.hcf)");
    EXPECT_FALSE(main_->Modified());
    EXPECT_EQ(frame_->caption, "first.hcf - App");
    EXPECT_EQ(main_->LastFolder(), files_.Path());
    EXPECT_EQ(env_->Recent.Item(0), Saved("first.hcf"));

    Run("{(%CL_Menu_File_New)}");
    EXPECT_EQ(frame_->caption, "Untitled - App");
    EXPECT_EQ(main_->MainImage.GetByte(0x1135), initial_.GetByte(0x1135));
    // New asks nothing, because the save above cleared the modified mark.
    EXPECT_TRUE(ui_.Boxes().empty());

    frame_->AnswerOpen(Saved("first.hcf"));
    Run("{(%CL_Menu_File_Open)}");
    EXPECT_EQ(frame_->dialogs.back().folder, files_.Path());
    EXPECT_EQ(main_->MainImage.GetByte(0x1135), 0x5A);
    EXPECT_FALSE(main_->Modified());
    EXPECT_EQ(frame_->caption, "first.hcf - App");

    // Save with a name saves without a dialog.
    Edit(0x1136, 0x11);
    Run("{(%CL_Menu_File_Save)}");
    // Still two dialogs: Save on a named file writes it without asking.
    EXPECT_EQ(frame_->dialogs.size(), 2u);
    EXPECT_FALSE(main_->Modified());
    cmcEeprom back(kImageSize);
    ASSERT_EQ(LoadCloneFile(Saved("first.hcf"), back), FileErr::None);
    EXPECT_EQ(back.GetByte(0x1136), 0x11);
}

TEST_F(Controller, OpeningTheCurrentFileWithChangesAsksWriteAnother) {
    Start();
    frame_->AnswerSave(Saved("a.hcf"));
    main_->SaveFileAs();
    Edit(0x1135, 0x77);
    ui_.Answer(MsgAnswer::Yes);
    // Answering Yes saves through the dialog, which is answered with b.hcf, so a.hcf is reopened
    // unchanged.
    frame_->AnswerSave(Saved("b.hcf"));  // Yes goes through the save dialog
    EXPECT_TRUE(main_->OpenFile(Saved("a.hcf")));
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].text, "\nSave before opening the file again?");
    EXPECT_EQ(ui_.Boxes()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(ui_.Boxes()[0].title, "App");
    EXPECT_EQ(frame_->dialogs.back().fileName, "a.hcf");
    // The changes went to b.hcf, a.hcf was opened unchanged.
    EXPECT_EQ(frame_->caption, "a.hcf - App");
    EXPECT_NE(main_->MainImage.GetByte(0x1135), 0x77);
    EXPECT_EQ(env_->Recent.Item(0), Saved("a.hcf"));
    EXPECT_EQ(env_->Recent.Item(1), Saved("b.hcf"));
}

TEST_F(Controller, SaveQuestionAnswers) {
    Start();
    frame_->AnswerSave(Saved("named.hcf"));
    main_->SaveFileAs();
    struct Case {
        const char* name;
        MsgAnswer answer;
        bool cancelSaveDialog;
        SaveAnswer expected;
        bool stillModified;
    } cases[] = {
        {"yes saves under the current name", MsgAnswer::Yes, false, SaveAnswer::Yes, false},
        {"no leaves the changes", MsgAnswer::No, false, SaveAnswer::No, true},
        {"cancel", MsgAnswer::Cancel, false, SaveAnswer::Cancel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a saved state with one fresh change, so every answer meets the
        // same question.
        main_->MarkSaved();
        Edit(0x1135, static_cast<std::uint8_t>(main_->MainImage.GetByte(0x1135) + 1));
        ui_.Clear();
        ui_.Answer(c.answer);
        EXPECT_EQ(main_->AskSave(false), c.expected);
        ASSERT_EQ(ui_.Boxes().size(), 1u);
        EXPECT_EQ(ui_.Boxes()[0].text, "\nSave the changes to named.hcf?");
        EXPECT_EQ(main_->Modified(), c.stillModified);
    }
    // Untitled: Yes opens the save dialog; cancelling it cancels the question.
    Run("{(%CL_Menu_File_New)}");
    ui_.Clear();
    Edit(0x1135, 1);
    ui_.Answer(MsgAnswer::Yes);
    // The save dialog has no queued answer here, so it is cancelled and the whole question counts
    // as Cancel.
    EXPECT_EQ(main_->AskSave(false), SaveAnswer::Cancel);
    EXPECT_EQ(ui_.Boxes()[0].text, "\nSave the changes to Untitled?");
    EXPECT_TRUE(main_->Modified());
    // Not modified: no question.
    main_->MarkSaved();
    ui_.Clear();
    // With nothing modified, AskSave answers Yes without showing a box.
    EXPECT_EQ(main_->AskSave(true), SaveAnswer::Yes);
    EXPECT_TRUE(ui_.Boxes().empty());
}

TEST_F(Controller, SaveAsAsksBeforeOverwritingAndRefusesReadOnlyFiles) {
    Start();
    std::string existing = files_.Write("old.hcf", "x");
    std::string locked = files_.Write("locked.hcf", "keep");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    // Dialog answers and box answers are queued in call order: a read-only notice (Ok), then
    // "replace?" No, then "replace?" Yes.
    frame_->AnswerSave(locked);    // refused, asked again
    frame_->AnswerSave(existing);  // "replace?" No, asked again
    frame_->AnswerSave(existing);  // "replace?" Yes
    ui_.Answer(MsgAnswer::Ok);
    ui_.Answer(MsgAnswer::No);
    ui_.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(main_->SaveFileAs());
    ASSERT_EQ(ui_.Boxes().size(), 3u);
    EXPECT_NE(ui_.Boxes()[0].text.find("read-only"), std::string::npos);
    EXPECT_NE(ui_.Boxes()[1].text.find("already exists"), std::string::npos);
    EXPECT_EQ(test::ReadFile(locked), "keep");
    EXPECT_EQ(main_->FileName(), existing);
    // The replaced file is now a full clone file, far larger than the one-byte stub it replaced.
    EXPECT_GT(test::ReadFile(existing).size(), 8192u);
}

TEST_F(Controller, AFailedOpenChangesNothing) {
    Start();
    Edit(0x1135, 0x42);
    std::string bad = files_.Write("bad.hcf", "not a clone file\n");
    // No answers the save question. The bad file then fails to load, and the image, mark, name and
    // recent list stay as they were.
    ui_.Answer(MsgAnswer::No);  // keep the changes unsaved
    EXPECT_FALSE(main_->OpenFile(bad));
    EXPECT_EQ(main_->MainImage.GetByte(0x1135), 0x42);
    EXPECT_TRUE(main_->Modified());
    EXPECT_EQ(main_->FileName(), "");
    EXPECT_EQ(env_->Recent.Count(), 0);
    EXPECT_FALSE(frame_->waitCursor);
    EXPECT_EQ(ui_.Boxes().size(), 2u);  // the question, then the file's message
}

TEST_F(Controller, SheetReopensAtItsRememberedCellAfterNewAndOpen) {
    Start();
    ShowSheet(1);
    ASSERT_NE(main_->Sheet(), nullptr);
    // These are remembered when the sheet closes and restored when it reopens.
    main_->Sheet()->Grid().SetCurrent(2, 1);
    main_->Sheet()->Grid().SetTopRow(1);
    frame_->FocusGrid();
    Run("{(%CL_Menu_File_New)}");
    EXPECT_EQ(main_->Sheet(), nullptr);
    Tick();
    ASSERT_NE(main_->Sheet(), nullptr);
    EXPECT_EQ(main_->SheetName(), "S1");
    EXPECT_EQ(main_->Sheet()->Grid().CurrentCol(), 2);
    EXPECT_EQ(main_->Sheet()->Grid().CurrentRow(), 1);
    EXPECT_EQ(main_->Sheet()->Grid().TopRow(), 1);
    EXPECT_EQ(frame_->focus, test::HeadlessFrame::Focus::Grid);

    // Another sheet in between; one memory entry per name, most recent first.
    ShowSheet(2);
    main_->Sheet()->Grid().SetCurrent(1, 0);
    ShowSheet(1);
    EXPECT_EQ(main_->Sheet()->Grid().CurrentCol(), 2);
    main_->CloseSheet();
    // One entry per sheet name, the most recently closed first.
    ASSERT_EQ(main_->ViewMemory().size(), 2u);
    EXPECT_EQ(main_->ViewMemory().front().name, "S1");
    EXPECT_EQ(main_->ViewMemory().back().name, "S2");
    EXPECT_EQ(main_->ViewMemory().back().col, 1);
}

TEST_F(Controller, WarningCheckRunsOnceTheCountdownHasRunOut) {
    Start();
    handler_.warn = {"S2"};
    Edit(0x1135, 9);
    EXPECT_TRUE(main_->WarningPending());
    // The countdown restarts on each schedule. After the restart, 200 ms is not enough, and the
    // check runs on the tick at 250 ms.
    Tick(200);
    EXPECT_TRUE(main_->WarningPending());
    main_->ScheduleWarningCheck();  // restarted by a later edit
    Tick(200);
    EXPECT_TRUE(main_->WarningPending());
    EXPECT_TRUE(frame_->marked.empty());
    Tick(50);
    EXPECT_FALSE(main_->WarningPending());
    EXPECT_EQ(frame_->marked, (std::vector<std::string>{"S2"}));
    handler_.warn = {"S1", "S2"};
    // Returns false when any warning is found, true when none is. The marked list is rebuilt on
    // every run.
    EXPECT_FALSE(main_->RunWarningCheck());
    EXPECT_EQ(frame_->marked, (std::vector<std::string>{"S1", "S2"}));
    handler_.warn.clear();
    EXPECT_TRUE(main_->RunWarningCheck());
    EXPECT_TRUE(frame_->marked.empty());
}

TEST_F(Controller, ModelCommandsKeepMpt) {
    Start();
    const std::uint8_t changed = static_cast<std::uint8_t>(initial_.GetByte(0x1135) + 1);
    Edit(0x1135, changed);
    // Switching to CPS makes no change and shows no box. The model, the image and the mark stay as
    // they were.
    Run("{(%CL_Model_Cps)}");
    Run("{(%CL_Model_Mpt)}");
    EXPECT_TRUE(ui_.Boxes().empty());
    EXPECT_EQ(main_->ModelType, kModelMpt);
    EXPECT_TRUE(main_->Modified());
    EXPECT_EQ(main_->MainImage.GetByte(0x1135), changed);
    EXPECT_FALSE(Query("{(%CL_Model_Cps)}").Checked());
    EXPECT_TRUE(Query("{(%CL_Model_Mpt)}").Checked());
    // The choice that cannot be made is shown disabled, with the reason.
    for (const auto& [item, disabled, reason] :
         {std::tuple{"{(%CL_Model_Cps)}", true, "Only MPT."}, std::tuple{"{(%CL_Model_Mpt)}", false, ""}}) {
        cmcCellObj cell = CommandCell(item);
        cmcCellCapsule rq;
        rq.cell = &cell;
        main_->Command(rq);
        // Asked without a key, the CPS item comes back disabled, with the overlay's reason text in
        // outText.
        EXPECT_EQ(cell.Disabled(), disabled) << item;
        EXPECT_EQ(rq.outText, reason) << item;
    }
}

TEST_F(Controller, CommandStatesFollowTheSettings) {
    Start();
    env_->FontSizePercent = 125;
    env_->ComPort = 3;
    env_->ComSpeedHigh = 0;
    env_->ToolbarVisible = 1;
    // Checked states are read from the environment at the moment of the query, with no restart in
    // between.
    EXPECT_TRUE(Query("{(%CL_Menu_View_FontSize[125])}").Checked());
    EXPECT_FALSE(Query("{(%CL_Menu_View_FontSize[100])}").Checked());
    EXPECT_TRUE(Query("{(%CL_Menu_Port_Com[3])}").Checked());
    EXPECT_FALSE(Query("{(%CL_Menu_Port_Com[1])}").Checked());
    EXPECT_TRUE(Query("{(%CL_Menu_Port_SpeedHigh[0])}").Checked());
    EXPECT_TRUE(Query("{(%CL_Menu_View_ToolBar)}").Checked());
    // Print This Sheet needs an open sheet.
    EXPECT_TRUE(Query("{(%CL_Menu_File_Print_Current)}").Disabled());
    ShowSheet(1);
    EXPECT_FALSE(Query("{(%CL_Menu_File_Print_Current)}").Disabled());

    Run("{(%CL_Menu_View_FontSize[150])}");
    EXPECT_EQ(env_->FontSizePercent, 150);
    // Changing the font size closes the sheet so it reopens at the new size.
    EXPECT_EQ(main_->Sheet(), nullptr);  // reopens with the new size
    Run("{(%CL_Menu_View_ToolBar)}");
    EXPECT_EQ(env_->ToolbarVisible, 0);
    EXPECT_FALSE(frame_->toolBarShown);
    int refreshes = frame_->toolBarRefreshes;
    Run("{(%CL_Menu_Port_Com[2])}");
    EXPECT_EQ(env_->ComPort, 2);
    // Changing the port refreshes the tool bar once.
    EXPECT_EQ(frame_->toolBarRefreshes, refreshes + 1);
    Run("{(%CL_Menu_Port_SpeedHigh[1])}");
    EXPECT_EQ(env_->ComSpeedHigh, 1);
    Run("{(%CL_Help_Contents)}");
    // The help file path is the data folder joined with the GI_Sys_MyHelpFile entry.
    EXPECT_EQ(frame_->helpOpened, data_.Path() + "/help.html");
    Run("{(%CL_Menu_File_Exit)}");
    EXPECT_EQ(frame_->closeRequests, 1);
}

TEST_F(Controller, RecentEntriesAreCaptionedForTheLastFolder) {
    Start();
    frame_->AnswerSave(Saved("near.hcf"));
    main_->SaveFileAs();
    env_->Recent.AddBack("/elsewhere/far.hcf");
    cmcCellObj first = Query("{(%CL_Menu_File_Recent[0])}Recent file 1");
    // A file in the last folder is captioned by its name alone; any other file is captioned by its
    // full path.
    EXPECT_EQ(first.Caption(), "&1 near.hcf");
    EXPECT_TRUE(first.CaptionFromText());
    EXPECT_FALSE(first.Disabled());
    EXPECT_EQ(Query("{(%CL_Menu_File_Recent[1])}").Caption(), "&2 /elsewhere/far.hcf");
    cmcCellObj beyond = Query("{(%CL_Menu_File_Recent[2])}");
    // An index past the list's end is hidden. With an empty list, entry 0 stays visible but
    // disabled.
    EXPECT_TRUE(beyond.Disabled());
    EXPECT_TRUE(beyond.Hidden());

    env_->Recent.Clear();
    cmcCellObj empty = Query("{(%CL_Menu_File_Recent[0])}");
    EXPECT_TRUE(empty.Disabled());
    EXPECT_FALSE(empty.Hidden());

    // Choosing an entry opens it.
    env_->Recent.AddFront(Saved("near.hcf"));
    Run("{(%CL_Menu_File_New)}");
    Edit(0x1135, 0xEE);
    // No answers the save question, so the unsaved edit is dropped and the recent file opens.
    ui_.Answer(MsgAnswer::No);
    Run("{(%CL_Menu_File_Recent[0])}");
    EXPECT_EQ(main_->FileName(), Saved("near.hcf"));
}

TEST_F(Controller, CloseQueryStoresTheWindowAndModel) {
    Start();
    Edit(0x1135, 1);
    ui_.Answer(MsgAnswer::Cancel);
    // Cancelling the save question refuses the close and stores no window settings.
    EXPECT_FALSE(main_->CloseQuery());
    EXPECT_NE(env_->SplitterV, 180);
    frame_->enabled = false;
    // A disabled frame refuses the close without asking anything.
    EXPECT_FALSE(main_->CloseQuery());  // a dialog or clone operation runs
    frame_->enabled = true;
    ui_.Answer(MsgAnswer::No);
    EXPECT_TRUE(main_->CloseQuery());
    // The window position and size, the splitter and the model are stored only once the close is
    // allowed.
    EXPECT_EQ(env_->WindowLeft, 10);
    EXPECT_EQ(env_->WindowTop, 20);
    EXPECT_EQ(env_->WindowWidth, 640);
    EXPECT_EQ(env_->WindowHeight, 480);
    EXPECT_EQ(env_->SplitterV, 180);
    EXPECT_EQ(env_->ModelType, 0);
}

}  // namespace
}  // namespace klr
