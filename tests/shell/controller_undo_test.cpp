// Undo and redo in the controller on the installed overlay and initial file, through the real
// cell handler: each kind of step (typed value, stepped choice, list command, dialog answer)
// is named after its cell, undo puts the bytes back and shows the cell again, redo replays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "model/active_cell.h"
#include "model/dialog_host.h"
#include "platform/exe_path.h"
#include "sheets/cell_names.h"
#include "sheets/cell_obj.h"
#include "sheets/sheet.h"
#include "shell/controller.h"
#include "shell/environ.h"
#include "tests/support/headless_frame.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Answers each dialog at once, as its OK button does.
class AnsweringDialogs : public DialogHost {
public:
    // Left null by the constructor. The fixture must set it before any dialog opens, because
    // Answer calls through it.
    CellHandler* handler = nullptr;
    // The text that every text-entry dialog returns.
    std::string text = "HELLO";

    // Selection lists get no answer at all.
    void OpenSelectionList(const cmcCellCapsule&, const std::string&, int) override {}
    void OpenTextEntry(const cmcCellCapsule& request, const std::string&, bool) override {
        Answer(request, text);
    }
    // Returns a fixed string of 152 '1' characters, whatever the 19 bytes passed in.
    void OpenCharEditor(const cmcCellCapsule& request, const std::array<std::uint8_t, 19>&) override {
        Answer(request, std::string(152, '1'));
    }

private:
    // Wraps the text in a Pick capsule for a local Flex0 cell and hangs it under a copy of the
    // request. The capsule is then handed to the same handler. Both locals live only for the
    // Handle call.
    void Answer(const cmcCellCapsule& request, const std::string& in) {
        cmcCellObj flex;
        flex.id = Flex0;
        cmcCellCapsule pick;
        pick.cell = &flex;
        pick.inputMode = InputMode::Pick;
        pick.inText = in;
        // The copy keeps the request's cell and place; only the owner, the mode, the key and the
        // text change.
        cmcCellCapsule answer = request;
        answer.owner = &pick;
        answer.inputMode = InputMode::Pick;
        answer.key = 0;
        answer.inText = in;
        handler->Handle(answer, true);
    }
};

class UndoSteps : public testing::Test {
protected:
    // The overlay texts are loaded in the initializer list, so they exist before the body makes
    // them current and builds anything that reads them.
    UndoSteps() : texts_(test::BinDir() + "KLR52M.OVL") {
        // Points XDG_RUNTIME_DIR at this fixture's own temporary folder before the environment is
        // built, so state kept under that variable does not reach other runs.
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        SetDataFolder(test::BinDir());
        // The destructor resets this global to null, so the next test starts without it.
        cmcGTex::SetCurrent(&texts_);
        // The settings go to a file in the fixture's temporary folder, and the screen is 1920 by
        // 1080.
        env_ = std::make_unique<indEnviron>(kInstanceLockName, kSettingsKeyPath, 1920, 1080,
                                            files_.File("s.ini"));
        main_ = std::make_unique<indMain>(texts_, *env_, sched_);
        // The handler and the dialogs point at each other. Answer dereferences dialogs_.handler,
        // so it is set before the frame starts and any dialog can open.
        handler_ = std::make_unique<indActiveCell>(*main_, &dialogs_, main_.get());
        dialogs_.handler = handler_.get();
        main_->SetHandler(handler_.get());
        frame_ = std::make_unique<test::HeadlessFrame>(texts_);
        main_->Start(*frame_);
        main_->StartTicking();
    }
    // Detach runs before any member is destroyed; globals are then cleared so no later test sees
    // this fixture's texts or data folder.
    ~UndoSteps() override {
        main_->Detach();
        cmcGTex::SetCurrent(nullptr);
        SetDataFolder("");
    }

    // The scheduler is manual, so work queued for the next tick runs only here; each edit below is
    // followed by one Tick before the image is read.
    void Tick() { sched_.Advance(indMain::kTickMs); }
    // Opens the page, selects the cell (id, index) as a click would and returns its place.
    std::pair<int, int> Open(const std::string& sheet, int id, int index) {
        EXPECT_TRUE(frame_->SelectTreeNodeOf(sheet)) << sheet;
        // The page is closed first and rebuilt on the tick from the newly selected tree node. The
        // grid is then scanned row by row, and the first cell with the wanted id and index is
        // selected.
        main_->CloseSheet();
        Tick();
        cuiSheet* s = main_->Sheet();
        EXPECT_NE(s, nullptr);
        for (int r = 0; s && r < s->RowCount(); ++r) {
            for (int c = 0; c < s->ColCount(); ++c) {
                if (s->Cell(c, r).id == id && s->Cell(c, r).index == index) {
                    EXPECT_TRUE(s->SelectWithTail(c, r));
                    return {c, r};
                }
            }
        }
        // On a miss the failure is recorded and (0, 0) is returned, so the case keeps going and
        // reports its other checks.
        ADD_FAILURE() << "no cell " << id << "[" << index << "] on " << sheet;
        return {0, 0};
    }
    // Copies the whole main image so that snapshots taken before and after a step can be compared
    // byte for byte.
    std::vector<std::uint8_t> Bytes() const {
        return {main_->MainImage.Data(), main_->MainImage.Data() + main_->MainImage.Size()};
    }
    // Sends the menu id with no key set, and reads back the caption and disabled state that the
    // command fills in. It returns "(disabled)" for a disabled item, so tests can tell it apart
    // from any caption.
    std::string Caption(int id) {
        cmcCellObj cell;
        cell.id = id;
        cmcCellCapsule rq;
        rq.cell = &cell;
        main_->Command(rq);
        return cell.Disabled() ? "(disabled)" : cell.Caption();
    }
    // Same request as Caption, but with Enter as the key, so the menu command runs.
    void Run(int id) {
        cmcCellObj cell;
        cell.id = id;
        cmcCellCapsule rq;
        rq.cell = &cell;
        rq.key = RK_Enter;
        main_->Command(rq);
    }

    // Members are built in declaration order, so texts_, env_ and sched_ exist before main_ is
    // built from them, and dialogs_ before handler_. Destruction runs the other way.
    test::TempDir runtime_;
    test::TempDir files_;
    // Holds answers for message boxes, as the "No" before File New in the third test.
    test::ScriptedUi ui_;
    cmcGTex texts_;
    ManualScheduler sched_;
    std::unique_ptr<indEnviron> env_;
    std::unique_ptr<indMain> main_;
    AnsweringDialogs dialogs_;
    std::unique_ptr<indActiveCell> handler_;
    std::unique_ptr<test::HeadlessFrame> frame_;
};

TEST_F(UndoSteps, EachKindOfStepIsNamedUndoneAndRedone) {
    struct Case {
        const char* kind;
        const char* sheet;
        int id;
        int index;
        std::function<void(cuiSheet&, int col, int row)> act;
        const char* name;
    };
    // Kept outside the lambda because InputLoop takes a pointer. It is captured by reference, so
    // it must outlive cases.
    const std::string typed = "150.0187";
    // The undo name counts items from one: index 3 gives "Channels 4" and index 0 gives "Channels
    // 1".
    const Case cases[] = {
        {"typed value", "GI_Sheet_Conv", CL_PersConv_FreqRx, 3,
         [&](cuiSheet& s, int c, int r) { s.InputLoop(c, r, 0, 0, &typed); },
         "Conventional Channels 4 Receive, MHz"},
        {"stepped choice", "GI_Sheet_Network", CL_NetId_ChSpacing, 0,
         [](cuiSheet& s, int c, int r) { s.InputLoop(c, r, RK_Space, 0, nullptr); },
         "Network Identity Channel spacing"},
        {"list command", "GI_Sheet_Conv", CL_PersConv_FreqRx, 0,
         [](cuiSheet& s, int c, int r) { s.InputLoop(c, r, RK_Insert, 0, nullptr); },
         "Conventional Channels 1 Receive, MHz"},
        {"text-entry dialog", "GI_Sheet_Common", CL_Comm_OpeningText, 0,
         [](cuiSheet& s, int c, int r) { s.InputLoop(c, r, RK_Enter, 0, nullptr); },
         "Common Settings Opening text"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        auto [col, row] = Open(k.sheet, k.id, k.index);
        const std::vector<std::uint8_t> before = Bytes();
        k.act(*main_->Sheet(), col, row);
        Tick();
        const std::vector<std::uint8_t> after = Bytes();
        // If the step left the bytes alone, the undo and redo checks below would pass without
        // proving anything, so the case stops here.
        ASSERT_NE(after, before);
        EXPECT_EQ(main_->History().UndoName(), k.name);
        EXPECT_EQ(Caption(CL_Menu_Edit_Undo), std::string("&Undo: ") + k.name);

        // Undo from another page: the image is back and the changed cell is shown again.
        Open("GI_Sheet_Overview", CL_Comm_OpeningText, 0);
        Run(CL_Menu_Edit_Undo);
        EXPECT_EQ(Bytes(), before);
        ASSERT_NE(main_->Sheet(), nullptr);
        // Undo reopens the page of the changed cell, selects the same column and row, and moves
        // the tree selection to that page.
        EXPECT_EQ(main_->SheetName(), k.sheet);
        EXPECT_EQ(main_->Sheet()->Grid().CurrentCol(), col);
        EXPECT_EQ(main_->Sheet()->Grid().CurrentRow(), row);
        EXPECT_EQ(frame_->SelectedTreeCell()->parameter.value_or(""), k.sheet);
        EXPECT_EQ(Caption(CL_Menu_Edit_Redo), std::string("&Redo: ") + k.name);

        // Redo must bring back exactly the bytes after the step, and leave the image marked
        // modified.
        Run(CL_Menu_Edit_Redo);
        EXPECT_EQ(Bytes(), after);
        EXPECT_TRUE(main_->Modified());
    }
}

TEST_F(UndoSteps, UndoAfterSaveKeepsTheImageModified) {
    auto [col, row] = Open("GI_Sheet_Network", CL_NetId_ChSpacing, 0);
    const std::vector<std::uint8_t> before = Bytes();
    main_->Sheet()->InputLoop(col, row, RK_Space, 0, nullptr);
    Tick();
    // The save must clear the modified mark before undo is checked.
    ASSERT_TRUE(main_->SaveFile(files_.File("saved.hcf")));
    EXPECT_FALSE(main_->Modified());
    Run(CL_Menu_Edit_Undo);
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(main_->Modified());
    // Redoing back to the saved bytes keeps the mark: only a save clears it.
    Run(CL_Menu_Edit_Redo);
    EXPECT_TRUE(main_->Modified());
}

TEST_F(UndoSteps, ANewEditClearsRedoAndNewOrOpenClearsTheHistory) {
    auto [col, row] = Open("GI_Sheet_Network", CL_NetId_ChSpacing, 0);
    main_->Sheet()->InputLoop(col, row, RK_Space, 0, nullptr);
    Tick();
    Run(CL_Menu_Edit_Undo);
    EXPECT_TRUE(main_->History().CanRedo());
    // Editing after an undo drops the redo step. Only this new step is left to undo, so the count
    // is 1, not 2.
    main_->Sheet()->InputLoop(col, row, RK_Space, 0, nullptr);
    Tick();
    EXPECT_EQ(Caption(CL_Menu_Edit_Redo), "(disabled)");
    EXPECT_EQ(main_->History().UndoCount(), 1u);

    ASSERT_TRUE(main_->SaveFile(files_.File("a.hcf")));
    // Opening a file, even the one just saved, leaves nothing to undo.
    ASSERT_TRUE(main_->OpenFile(files_.File("a.hcf")));
    EXPECT_FALSE(main_->History().CanUndo());
    EXPECT_EQ(Caption(CL_Menu_Edit_Undo), "(disabled)");
    // The page layout is unchanged, so col and row from the first Open still point at the same
    // cell.
    Open("GI_Sheet_Network", CL_NetId_ChSpacing, 0);
    main_->Sheet()->InputLoop(col, row, RK_Space, 0, nullptr);
    Tick();
    // Queues the answer to the save prompt that File New raises for the unsaved edit.
    ui_.Answer(MsgAnswer::No);  // do not save before New
    Run(CL_Menu_File_New);
    EXPECT_FALSE(main_->History().CanUndo());
}

TEST_F(UndoSteps, AtLeast200StepsGoBack) {
    auto [col, row] = Open("GI_Sheet_Common", CL_Comm_TOTTimer, 0);
    const std::vector<std::uint8_t> start = Bytes();
    // Types 1 through 210 into the same cell, one undo step each, so 210 steps are recorded, above
    // the 200 named in the test.
    for (int k = 1; k <= 210; ++k) {
        const std::string value = std::to_string(k);
        main_->Sheet()->InputLoop(col, row, 0, 0, &value);
        Tick();
    }
    EXPECT_EQ(main_->History().UndoCount(), 210u);
    while (main_->History().CanUndo()) Run(CL_Menu_Edit_Undo);
    EXPECT_EQ(Bytes(), start);
    // After 210 steps the history's stored size is still under 64 KiB.
    EXPECT_LT(main_->History().StoredBytes(), 64u * 1024u);
}

}  // namespace
}  // namespace klr
