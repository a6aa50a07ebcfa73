// indMain: start-up, the tick, sheets and their view memory, change tracking, the warning
// check, the model type and the file commands.
#include "shell/controller.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "image/clone_file.h"
#include "model/conform.h"
#include "model/input_notes.h"
#include "platform/exe_path.h"
#include "sheets/cell_obj.h"
#include "sheets/cell_spec.h"
#include "sheets/sheet.h"
#include "shell/clone_checks.h"
#include "shell/environ.h"
#include "shell/file_open.h"
#include "shell/text_format.h"
#include "shell/warning_check.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Takes the parent directory with std::filesystem, so "/d/radio.dat" gives "/d" and a bare
// "radio.dat" gives an empty string.
std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// Takes the last path component, so "/d/radio.dat" gives "radio.dat"; a path ending in a separator
// gives an empty string.
std::string FilePart(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Compares without regard to case and without normalising, so "./x.dat" and "x.dat" differ; an
// empty first path is never the same as anything, including an empty second one.
bool SamePath(const std::string& a, const std::string& b) {
    return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Uses the error_code overload so a failure gives an empty folder instead of an exception; the
// result seeds lastFolder_ for the first file dialog.
std::string CurrentFolder() {
    std::error_code ec;
    auto p = std::filesystem::current_path(ec);
    return ec ? std::string() : p.string();
}

// A file that exists and that nobody may write to (tested on its mode, which holds for root too).
bool ReadOnlyFile(const std::string& path) {
    struct stat st {};
    // A path that cannot be stat'ed, such as a new name, counts as not read-only, so SaveFileAs
    // goes on to its existence check.
    if (::stat(path.c_str(), &st) != 0) return false;
    // Any write bit keeps the file writable: mode 0444 gives true, 0644 or 0464 give false.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // Any successful stat counts, so a directory of that name also exists.
    return ::stat(path.c_str(), &st) == 0;
}

void SetBit(cmcCellObj& cell, std::uint8_t bit, bool on) {
    // Sets or clears bit and leaves the others alone: state 0x05 with bit 0x04 off gives 0x01. The
    // cast is needed because ~bit promotes to int.
    cell.state = static_cast<std::uint8_t>(on ? (cell.state | bit) : (cell.state & ~bit));
}

}  // namespace

indMain::indMain(cmcGTex& texts, indEnviron& environ, cmcTaskScheduler& scheduler,
                 std::unique_ptr<SerialDevice> device)
    : texts_(texts),
      env_(environ),
      task_(scheduler),
      warningTick_(scheduler.GetClock()),
      clone_(scheduler, std::move(device)),
      lastFolder_(CurrentFolder()),
      printing_(texts) {
    // The callbacks capture this, so they must not outlive the object; the settings lambdas read
    // env_ at each transfer, so a port or speed chosen in the menu applies to the next transfer
    // without re-registering.
    clone_.SetIdentifyCheck([this](cloneResult& r) { IdentifyCheck(r, RadioInfo); });
    clone_.SetReadCheck([](cloneResult& r) { ReadCheck(r); });
    clone_.SetSettings([this] { return static_cast<int>(env_.ComPort); },
                       [this] { return env_.ComSpeedHigh != 0; });
    clone_.Driver().Comm().SetPortLookup([this](int port) { return env_.PortDevice(port); });
    clone_.SetTarget(kModelCode, 0);
    // Both images get defined, zeroed content before Start loads the real template.
    MainImage.Fill(0);
    TemplateImage.Assign(MainImage);
    // Only the step is registered here; Tick runs once StartTicking sets the interval.
    task_.SetStep([this](cmcTask&) { Tick(); });
}

// Makes the same SetInterval(-1) call as Detach before the members go away.
indMain::~indMain() { task_.SetInterval(-1); }

void indMain::Start(MainFrame& frame) {
    frame_ = &frame;
    // ModelType must be set before LoadTemplate, which chooses the template file from it.
    env_.ModelType = kModelMpt;
    ModelType = kModelMpt;
    PrefixDisplayMode = 1;
    LoadTemplate();
    MainImage.Assign(TemplateImage);
    // The saved copy now equals the template, so a fresh start is not modified; the history reset
    // means undo cannot return to the zero-filled image.
    MarkSaved();
    history_.Reset(MainImage);
    CloseSheet();
    frame_->ShowToolBar(env_.ToolbarVisible != 0);
    frame_->RefreshToolBar();
    // CloseSheet above does nothing here because no sheet is open yet; RebuildTree also runs the
    // first warning check.
    RebuildTree();
}

void indMain::Detach() {
    task_.SetInterval(-1);
    sheet_ = nullptr;
    sheetName_.clear();
    frame_ = nullptr;
}

void indMain::Tick() {
    // After Detach, frame_ is null and every tick is a no-op.
    if (!frame_) return;
    // The pending step is committed first, so the undo buttons refreshed next already show the
    // last action.
    CommitUndoStep();
    RefreshUndoButtons();
    // Whatever closes the sheet only clears sheet_; this line reopens the tree's selection on the
    // next tick, which is how font, file and model changes rebuild the visible page.
    if (!sheet_) OpenSelectedSheet();
    // The check runs once the countdown from the latest ScheduleWarningCheck has run out, and the
    // flag is cleared first.
    if (warningPending_ && warningTick_.Remaining() == 0) {
        warningPending_ = false;
        RunWarningCheck();
    }
    if (printing_.InProgress()) printing_.Step();
    RestoreAnyRadio();
    RefreshComparison();
}

// ---- sheets ----

void indMain::OpenSelectedSheet() {
    // Nothing opens while the window is hidden; the tick keeps retrying every 50 ms.
    if (!frame_ || !frame_->IsVisible()) return;
    const cmcCellObj* cell = frame_->SelectedTreeCell();
    // Only a CallSheet node with a non-empty parameter names a sheet; any other selected node
    // leaves the grid empty.
    if (!cell || cell->id != CallSheet || !cell->parameter || cell->parameter->empty()) return;
    OpenSheet(*cell->parameter);
}

void indMain::OpenSheet(const std::string& name) {
    if (!frame_) return;
    // Closing first stores the old sheet's position in viewMemory_ before a new one is created.
    CloseSheet();
    cuiSheet* sheet = frame_->CreateSheet(name);
    // When creation fails, sheet_ stays null and the next tick tries again.
    if (!sheet) return;
    if (handler_) sheet->SetHandler(handler_);
    sheet->SetFontPercentage(env_.FontSizePercent);
    sheet->SetWindow(frame_->Window());
    // The first match is the latest one; CloseSheet keeps at most one entry per name.
    for (const SheetViewMemory& m : viewMemory_) {
        if (m.name == name) {
            sheet->SetSavedPosition(m.col, m.row, m.leftCol, m.topRow);
            break;
        }
    }
    sheet_ = sheet;
    sheetName_ = name;
    MarkDifferences();
    frame_->ShowSheet();
    // The grid gets focus only if it had it when the last sheet closed and the new sheet is
    // enabled; otherwise the tree keeps the keyboard.
    if (gridHadFocus_ && sheet_->Enabled()) {
        frame_->FocusGrid();
    } else {
        frame_->FocusTree();
    }
}

void indMain::CloseSheet() {
    // Calling it with no sheet open does nothing, so callers may call it freely.
    if (!frame_ || !sheet_) return;
    if (frame_->SheetShowing()) {
        GridView& grid = sheet_->Grid();
        // The newest position goes to the front, then the loop removes any older entry of the same
        // name from the second element on. For example [B, A] closing A gives [A', B, A] and then
        // [A', B].
        viewMemory_.push_front(
            {sheetName_, grid.CurrentCol(), grid.CurrentRow(), grid.LeftCol(), grid.TopRow()});
        for (auto it = std::next(viewMemory_.begin()); it != viewMemory_.end(); ++it) {
            if (it->name == sheetName_) {
                viewMemory_.erase(it);
                break;
            }
        }
        // This is read by the next OpenSheet to decide where focus goes.
        gridHadFocus_ = !frame_->TreeHasFocus();
    }
    if (frame_->IsEnabled()) frame_->FocusMain();
    sheet_ = nullptr;
    sheetName_.clear();
    // Clearing sheet_ lets the next Tick open the selected sheet again.
    frame_->FreeSheet();
}

void indMain::CommitEdit() {
    // Pushes an unfinished in-cell edit into the image before file, print or clone actions read
    // it.
    if (sheet_) sheet_->CommitEdit();
    if (frame_ && frame_->IsEnabled()) frame_->FocusMain();
}

// ---- change tracking ----

void indMain::ScheduleWarningCheck() {
    // Each call restarts the 250 ms countdown, so edits at 0 and 200 ms lead to one check about
    // 450 ms after the first.
    warningTick_.Start(kWarningDelayMs);
    warningPending_ = true;
}

void indMain::NoteInput(const InputNote& note) {
    if (frame_) frame_->ShowInputNote(note.text);
}

void indMain::UpdateModified() {
    // NoteEdit runs before the modified test.
    NoteEdit();
    SetModifiedIfChanged();
}

void indMain::SetModifiedIfChanged() {
    // The image is compared only while not yet modified; once set, the mark stays until MarkSaved,
    // even if undo brings the content back to the saved state.
    if (!modified_ && !MainImage.Equals(savedImage_)) {
        modified_ = true;
        UpdateTitle();
    }
}

void indMain::MarkSaved() {
    // The copy is sized to MainImage before it is filled, so later Equals calls compare images of
    // the same size.
    savedImage_.SetSize(MainImage.Size());
    savedImage_.Assign(MainImage);
    modified_ = false;
    UpdateTitle();
}

void indMain::MarkModified() {
    // Sets the mark without comparing, for changes that leave the image without a file, such as a
    // clone read.
    modified_ = true;
    UpdateTitle();
}

std::string indMain::Title() const {
    // "/d/radio.dat" gives "radio.dat - " followed by the app title; with no file name the caption
    // starts with "Untitled".
    return (fileName_.empty() ? std::string(kUntitled) : FilePart(fileName_)) + " - " + AppTitle();
}

void indMain::UpdateTitle() {
    if (frame_) frame_->SetCaption(Title());
}

std::string indMain::AppTitle() const { return texts_.GetText("GI_Sys_AppTitle", 0); }

// ---- warning check ----

bool indMain::RunWarningCheck() {
    // Without a handler the result is clean with no warnings, and the tree is still marked, which
    // clears old marks.
    warnings_.clear();
    bool clean = true;
    if (handler_)
        clean = RunWarningCheckList(*handler_, texts_, frame_ ? frame_->Window() : nullptr, warnings_);
    if (frame_) frame_->MarkTree(warnings_);
    return clean;
}

// ---- printing ----

void indMain::Print(bool all) { StartPrint(all, false); }

// A preview always covers every page, like print all.
void indMain::PrintPreview() { StartPrint(true, true); }

void indMain::StartPrint(bool all, bool preview) {
    // Commits the edit first, so a value still being typed is printed.
    CommitEdit();
    if (!sheet_) return;
    printing_.SetHandler(handler_);
    printing_.SetHeading(fileName_.empty() ? std::string(kUntitled) : FilePart(fileName_), PrintDate());
    // Lets printing walk the tree node by node; it returns false once the frame is gone.
    auto nodes = [this](int n, const cmcCellObj*& cell) { return frame_ && frame_->TreeNodeCell(n, cell); };
    if (preview) {
        printing_.Preview(all, sheetName_, sheet_->NoPrint(), nodes);
    } else {
        printing_.Print(all, sheetName_, sheet_->NoPrint(), nodes);
    }
}

// ---- model ----

void indMain::SetModel(int model, bool confirm) {
    // Only the MPT numbering is offered: the model type stays MPT for the whole run.
    if (model != kModelMpt || model == ModelType) return;
    // The question is asked only when confirm is set; cancelling leaves model, template and image
    // as they were.
    if (confirm && Ask(texts_.GetWholeText("GI_AppMess_ChangeModel"), MsgIcon::Warning,
                       MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    // This must precede LoadTemplate, which loads the template of the new model.
    ModelType = model;
    LoadTemplate();
    // With confirm the image becomes the new template, as an undo step, as saved and without a
    // file name; without it only the template and tree change and MainImage is kept.
    if (confirm) {
        MainImage.Assign(TemplateImage);
        RecordStep("GI_Undo_Step_ModelChange");
        MarkSaved();
        fileName_.clear();
        UpdateTitle();
    }
    RebuildTree();
}

void indMain::LoadTemplate() {
    std::string path = InitialFilePath(ModelType);
    // A template that cannot be loaded is fatal, because the image cannot start without it.
    if (LoadCloneFile(path, TemplateImage) != FileErr::None) { Fatal(FormatText("Cannot open '%s'.", path)); }
    // This is the member Conform, so the pending undo step is committed and the history absorbs
    // MainImage.
    Conform();
}

void indMain::RebuildTree() {
    if (!frame_) return;
    frame_->BuildTree();
    // Group 0 is removed outside maker mode; then 2 is removed for CPS and 1 otherwise.
    if (!MakerMode) frame_->RemoveTreeNodes(0);
    frame_->RemoveTreeNodes(ModelType == kModelCps ? 2 : 1);
    frame_->SelectFirstTreeNode();
    RunWarningCheck();
    // The warning check marks the new tree before the sheet closes, and the tick then opens the
    // newly selected first node.
    CloseSheet();
}

// ---- files ----

MsgAnswer indMain::Ask(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    return Ui().MessageBox(AppTitle(), text, icon, buttons);
}

SaveAnswer indMain::AskSave(bool another) {
    CommitEdit();
    // An unmodified image needs no question and counts as Yes.
    if (!modified_) return SaveAnswer::Yes;
    // another is set when the path being opened is the open file. Its message differs, and Yes
    // then always saves through Save As, never over fileName_.
    std::string text = another ? texts_.GetWholeText("GI_Mess_Confirm_WriteAnother")
                               : FormatText(texts_.GetWholeText("GI_Mess_Confirm_WriteFile"),
                                            fileName_.empty() ? std::string(kUntitled) : FilePart(fileName_));
    switch (Ask(text, MsgIcon::Warning, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: {
        bool saved = (fileName_.empty() || another) ? SaveFileAs() : SaveFile(fileName_);
        // A cancelled or failed save turns into Cancel, so the caller stops.
        return saved ? SaveAnswer::Yes : SaveAnswer::Cancel;
    }
    case MsgAnswer::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
    }
}

void indMain::NewFile() {
    if (AskSave(false) == SaveAnswer::Cancel) return;
    // The template becomes the image, the saved copy and the history base, so undo cannot go back
    // to the old file.
    MainImage.Assign(TemplateImage);
    MarkSaved();
    history_.Reset(MainImage);
    fileName_.clear();
    UpdateTitle();
    CloseSheet();
}

FileDialogRequest indMain::DialogRequest() const {
    FileDialogRequest request;
    // Entry 0 of this text gives the default extension and entry 1 the filter.
    request.defaultExtension = texts_.GetText("GI_Sys_Dialog_FOpen", 0);
    request.filter = texts_.GetText("GI_Sys_Dialog_FOpen", 1);
    request.folder = lastFolder_;
    return request;
}

void indMain::OpenFileDialog() {
    CommitEdit();
    if (!frame_) return;
    if (auto path = frame_->AskOpenPath(DialogRequest())) OpenFile(*path);
}

bool indMain::OpenFile(const std::string& path) {
    // Cancel leaves the open file and its edits untouched.
    if (AskSave(SamePath(path, fileName_)) == SaveAnswer::Cancel) return false;
    cmcEeprom scratch;
    // The file is loaded into a copy of MainImage, so a failed load leaves the open image as it
    // was.
    scratch.SetSize(MainImage.Size());
    scratch.Assign(MainImage);
    WaitCursor(true);
    bool ok = OpenCloneFile(path, scratch) == FileErr::None;
    if (ok) {
        lastFolder_ = FolderOf(path);
        fileName_ = path;
        UpdateTitle();
        Remember(path);
        MainImage.Assign(scratch);
        // Conform runs before MarkSaved, so changes from conforming the loaded file do not count
        // as modifications; the history reset after it blocks undo past the load.
        Conform();
        MarkSaved();
        history_.Reset(MainImage);
        CloseSheet();
    }
    WaitCursor(false);
    return ok;
}

bool indMain::SaveFile(const std::string& path) {
    CommitEdit();
    // The file gets the conformed image; on failure the name, folder and modified mark are
    // unchanged.
    Conform();
    WaitCursor(true);
    bool ok = SaveCloneFile(path, MainImage) == FileErr::None;
    if (ok) {
        lastFolder_ = FolderOf(path);
        fileName_ = path;
        Remember(path);
        MarkSaved();
    }
    WaitCursor(false);
    return ok;
}

bool indMain::SaveFileAs() {
    if (!frame_) return false;
    FileDialogRequest request = DialogRequest();
    request.fileName = fileName_.empty() ? std::string(kUntitled) : FilePart(fileName_);
    // Loops until a save is attempted or the dialog is cancelled; false comes only from a
    // cancelled dialog or a failed SaveFile.
    for (;;) {
        auto path = frame_->AskSavePath(request);
        if (!path) return false;
        // A read-only target is refused outright; an existing one needs a Yes to be replaced, and
        // No falls through the empty branch to ask again.
        if (ReadOnlyFile(*path)) {
            Ask(FormatText("'%s' is read-only and cannot be replaced. Choose another name or folder.", *path),
                MsgIcon::Error, MsgButtons::Ok);
        } else if (FileExists(*path) &&
                   Ask(FormatText("'%s' already exists.\nDo you want to replace it?", *path),
                       MsgIcon::Warning, MsgButtons::YesNo) != MsgAnswer::Yes) {
        } else {
            return SaveFile(*path);
        }
        // The next dialog opens at the name and folder just chosen.
        request.folder = FolderOf(*path);
        request.fileName = FilePart(*path);
    }
}

void indMain::Remember(const std::string& path) { env_.Recent.AddFront(path); }

void indMain::WaitCursor(bool on) {
    if (frame_) frame_->SetWaitCursor(on);
}

bool indMain::CloseQuery() {
    // Closing is refused while the frame reports itself disabled.
    if (frame_ && !frame_->IsEnabled()) return false;
    if (AskSave(false) == SaveAnswer::Cancel) return false;
    if (frame_) {
        // The bounds and splitter are stored only after the user has not cancelled.
        WindowBounds b = frame_->NormalBounds();
        env_.WindowLeft = b.left;
        env_.WindowTop = b.top;
        env_.WindowWidth = b.width;
        env_.WindowHeight = b.height;
        env_.SplitterV = frame_->SplitterWidth();
    }
    env_.ModelType = ModelType;
    return true;
}

std::string indMain::RecentCaption(int n) const {
    // For n = 0 the caption starts with "&1 "; the display name is formed relative to lastFolder_.
    return "&" + std::to_string(n + 1) + " " + env_.Recent.DisplayName(n, lastFolder_);
}

// The data folder and the text entry are joined without adding a separator.
std::string indMain::HelpFilePath() const { return DataFolder() + texts_.GetText("GI_Sys_MyHelpFile", 0); }

// ---- commands ----

HandleResult indMain::Command(cmcCellCapsule& request) {
    // Every path returns None; the key alone decides between running the command and filling in
    // its state.
    if (!request.cell) return HandleResult::None;
    if (request.key == RK_Enter) {
        Execute(*request.cell);
    } else {
        // Any key other than RK_Enter is a state query, and outText receives the reason for a
        // disabled item.
        SetState(*request.cell, request.outText);
    }
    return HandleResult::None;
}

void indMain::Execute(cmcCellObj& cell) {
    // index picks the recent entry, font size, port or speed the item stands for.
    const int index = cell.index;
    switch (cell.id) {
    case CL_Menu_File_New: NewFile(); break;
    case CL_Menu_File_Open: OpenFileDialog(); break;
    case CL_Menu_File_Save:
        // Save without a file name goes through Save As.
        if (fileName_.empty()) {
            SaveFileAs();
        } else {
            SaveFile(fileName_);
        }
        break;
    case CL_Menu_File_SaveAs: SaveFileAs(); break;
    case CL_Menu_File_Print_Current: Print(false); break;
    case CL_Menu_File_Print_All: Print(true); break;
    case CL_Menu_File_Print_Preview: PrintPreview(); break;
    case CL_Menu_File_Recent: {
        std::string path = env_.Recent.Item(index);
        if (!path.empty()) OpenFile(path);
        break;
    }
    case CL_Menu_File_Exit:
        if (frame_) frame_->CloseWindow();
        break;
    case CL_Menu_View_FontSize:
        env_.FontSizePercent = index;
        // The next tick reopens the sheet, and OpenSheet applies the new percentage.
        CloseSheet();
        break;
    case CL_Menu_View_ToolBar:
        env_.ToolbarVisible = env_.ToolbarVisible ? 0 : 1;
        if (frame_) frame_->ShowToolBar(env_.ToolbarVisible != 0);
        break;
    case CL_Menu_Port_Com:
        // The clone settings lambda reads this at the next transfer.
        env_.ComPort = index;
        if (frame_) frame_->RefreshToolBar();
        break;
    case CL_Menu_Port_SpeedHigh: env_.ComSpeedHigh = index; break;
    case CL_Menu_Clone_Read: CloneRead(); break;
    case CL_Menu_Clone_Write: CloneWrite(); break;
    case CL_Menu_Clone_Info: CloneInfo(); break;
    // SetModel returns at once here, because it accepts only the MPT model.
    case CL_Model_Cps: SetModel(kModelCps, true); break;
    case CL_Model_Mpt: SetModel(kModelMpt, true); break;
    case CL_Help_About:
        if (frame_) frame_->ShowAbout();
        break;
    case CL_Help_Contents:
        if (frame_) frame_->OpenHelp(HelpFilePath());
        break;
    case CL_Menu_Edit_Undo: Undo(); break;
    case CL_Menu_Edit_Redo: Redo(); break;
    case CL_Menu_File_Compare: CompareWithFile(); break;
    case CL_Menu_Clone_Compare: CompareWithRadio(); break;
    case CL_Menu_Clone_Restore: RestoreBackup(); break;
    case CL_Menu_Clone_OpenBackups: OpenBackupsFolder(); break;
    case CL_Menu_Clone_BackupFirst: env_.BackupBeforeWrite = env_.BackupBeforeWrite ? 0 : 1; break;
    case CL_Menu_Clone_Verify: env_.VerifyAfterWrite = env_.VerifyAfterWrite ? 0 : 1; break;
    case CL_Menu_File_ExportCsv: ExportPageCsv(); break;
    case CL_Menu_File_ImportCsv: ImportPageCsv(); break;
    default: break;
    }
}

void indMain::SetState(cmcCellObj& cell, std::string& reason) {
    const int index = cell.index;
    switch (cell.id) {
    // Printing the current page needs an open sheet that allows printing.
    case CL_Menu_File_Print_Current: SetBit(cell, kStateDisabled, !sheet_ || sheet_->NoPrint()); break;
    case CL_Menu_File_Print_Preview: SetBit(cell, kStateDisabled, !sheet_); break;
    case CL_Menu_File_Recent: {
        // Entries beyond the list are disabled and all but index 0 are hidden. With two files,
        // entries 0 and 1 are live; with none, entry 0 shows disabled.
        bool beyond = index < 0 || index >= env_.Recent.Count();
        cell.caption = RecentCaption(index);
        SetBit(cell, kStateCaptionFromText, true);
        SetBit(cell, kStateDisabled, beyond);
        SetBit(cell, kStateHidden, beyond && index != 0);
        break;
    }
    case CL_Menu_View_FontSize: SetBit(cell, kStateChecked, env_.FontSizePercent == index); break;
    case CL_Menu_View_ToolBar: SetBit(cell, kStateChecked, env_.ToolbarVisible != 0); break;
    case CL_Menu_Port_Com: SetBit(cell, kStateChecked, env_.ComPort == index); break;
    case CL_Menu_Port_SpeedHigh: SetBit(cell, kStateChecked, env_.ComSpeedHigh == index); break;
    case CL_Model_Cps:
        // The model type stays MPT (SetModel), so the choice is shown as one that cannot be made.
        SetBit(cell, kStateChecked, ModelType == kModelCps);
        SetBit(cell, kStateDisabled, true);
        reason = texts_.GetText("GI_AppNote_Model_CpsNotOffered", 0);
        break;
    case CL_Model_Mpt: SetBit(cell, kStateChecked, ModelType != kModelCps); break;
    case CL_Menu_Edit_Undo:
    case CL_Menu_Edit_Redo: {
        // Committing here lets the caption name the last action before the tick has closed its
        // step.
        CommitUndoStep();
        const bool undo = cell.id == CL_Menu_Edit_Undo;
        const std::string name = undo ? history_.UndoName() : history_.RedoName();
        const bool can = undo ? history_.CanUndo() : history_.CanRedo();
        // This local index shadows the item index above; text entry 1 takes the step name and
        // entry 0 is the plain caption.
        const char* index = undo ? "GI_Menu_Edit_Undo" : "GI_Menu_Edit_Redo";
        cell.caption =
            can && !name.empty() ? FormatText(texts_.GetText(index, 1), name) : texts_.GetText(index, 0);
        SetBit(cell, kStateCaptionFromText, true);
        SetBit(cell, kStateDisabled, !can);
        break;
    }
    case CL_Menu_Clone_BackupFirst: SetBit(cell, kStateChecked, env_.BackupBeforeWrite != 0); break;
    case CL_Menu_Clone_Verify: SetBit(cell, kStateChecked, env_.VerifyAfterWrite != 0); break;
    case CL_Menu_File_ExportCsv:
    case CL_Menu_File_ImportCsv: {
        // Both CSV commands are available only on a table page, and the reason is given otherwise.
        const bool table = PageIsTable();
        SetBit(cell, kStateDisabled, !table);
        if (!table) reason = texts_.GetText("GI_AppNote_Csv_NotTable", 0);
        break;
    }
    default: break;
    }
}

// ---- radio ----

void indMain::CloneRead() {
    // The read replaces the whole image, so unsaved edits are offered for saving first.
    if (AskSave(false) == SaveAnswer::Cancel) return;
    if (clone_.IsBusy()) return;
    clone_.SetTarget(kModelCode, 0);
    clone_.Identify([this](cloneResult& identified) {
        // The link is checked again after identifying, and no read starts if it has become busy.
        if (identified.code != CloneCode::Success || clone_.IsBusy()) return;
        // The range covers the whole image, from address 0 to kImageSize - 1.
        clone_.SetRange(0x0000, kImageSize - 1);
        clone_.SetExpected(512);
        clone_.Read([this](cloneResult& read) {
            if (read.code != CloneCode::Success) return;
            MainImage.Assign(read.image);
            // The read is recorded as an undo step before conforming. With no file name and the
            // modified mark set, a later save asks for a name.
            RecordStep("GI_Undo_Step_CloneRead");
            Conform();
            fileName_.clear();
            MarkModified();
            CloseSheet();
        });
    });
}

void indMain::CloneWrite() {
    CommitEdit();
    // A write never starts while the check reports a warning.
    if (!RunWarningCheck()) {
        // Name the pages, and offer to take the user to the first of them.
        const std::string pages = WarnedPageTitles(texts_, warnings_);
        std::string text = texts_.GetWholeText("GI_Mess_DataError");
        if (!pages.empty()) text += "\n\n" + NoteText("GI_AppNote_WarnedPages", {pages});
        const bool offer = frame_ && !warnings_.empty();
        if (offer) text += "\n\n" + NoteText("GI_AppNote_GoToFirstWarned", {});
        // Yes, offered only with a frame and at least one warning, selects the first warned page.
        if (Ask(text, MsgIcon::Error, offer ? MsgButtons::YesNo : MsgButtons::Ok) == MsgAnswer::Yes)
            frame_->SelectTreeSheet(warnings_.front());
        return;
    }
    if (clone_.IsBusy()) return;
    if (MakerMode && Ask(texts_.GetWholeText("GI_Mess_Maker_Caution"), MsgIcon::Warning,
                         MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    if (Ask(texts_.GetWholeText("GI_Mess_Confirm_CloneWrite"), MsgIcon::Warning, MsgButtons::OkCancel) !=
        MsgAnswer::Ok)
        return;
    clone_.SetTarget(kModelCode, 0);
    // The radio receives the conformed image.
    Conform();
    StartSafeWrite(MainImage, {}, [this](const SafeWriteResult& result) {
        CloneWriteDone(result, texts_.GetWholeText("GI_Mess_CloneWrite_Succeeded"));
    });
}

void indMain::StartSafeWrite(const cmcEeprom& image, SafeWriteOptions options,
                             std::function<void(const SafeWriteResult&)> done) {
    clone_.SetTarget(kModelCode, 0);
    // Outside maker mode the radio's own block below 0x0080 is left alone.
    options.maker = MakerMode;
    options.backup = env_.BackupBeforeWrite != 0;
    options.verify = env_.VerifyAfterWrite != 0;
    options.backupFolder = backupFolder_;
    options.backupsKept = env_.BackupsKept;
    // Called with the radio's data, this lists its block changes against MainImage and lets the
    // write go ahead only on Yes; No is the default.
    options.overwriteRadioBlock = [this](const cmcEeprom& radio) {
        CompareSetup setup;
        setup.texts = &texts_;
        // The template is handed to the compare only when it has the full image size.
        setup.templateImage = TemplateImage.Size() == kImageSize ? &TemplateImage : nullptr;
        setup.modelType = ModelType;
        setup.makerPages = true;
        const std::string changes = RadioBlockChangesText(setup, radio, MainImage);
        return Ask(FormatText(texts_.GetWholeText("GI_Mess_Maker_OtherAlignment"), changes), MsgIcon::Warning,
                   MsgButtons::YesNoDefaultNo) == MsgAnswer::Yes;
    };
    // Assigning here destroys any earlier SafeCloneWrite.
    safeWrite_ = std::make_unique<SafeCloneWrite>(clone_, RadioInfo);
    safeWrite_->Start(image, options, std::move(done));
}

void indMain::CloneInfo() {
    // Identify runs only when the link is free; the info is shown only on success and while a
    // frame exists.
    if (clone_.IsBusy()) return;
    clone_.SetTarget(kModelCode, 0);
    clone_.Identify([this](cloneResult& identified) {
        if (identified.code != CloneCode::Success) return;
        if (frame_) frame_->ShowCloneInfo();
    });
}

void indMain::Conform() {
    // What conformance changes belongs to the step before it.
    CommitUndoStep();
    // The history absorbs the conformed image once the step before it has been committed.
    klr::Conform(*this);
    history_.Absorb(MainImage);
}

}  // namespace klr
