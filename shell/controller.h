// indMain: the cloning program's application object. Owns the images, the file name and the
// modified mark, decides when the open sheet is rebuilt and when the warning check runs, and
// carries out every menu and toolbar command. Its window is reached through MainFrame.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "image/eeprom.h"
#include "link/clone_manager.h"
#include "link/task.h"
#include "link/tick.h"
#include "model/active_cell.h"
#include "model/app_state.h"
#include "platform/ui_services.h"
#include "sheets/cell_handler.h"
#include "shell/clone_write_workflow.h"
#include "shell/image_compare.h"
#include "shell/main_frame.h"
#include "shell/maker_mode.h"
#include "shell/printing.h"
#include "shell/undo_history.h"

namespace klr {

class cmcGTex;
class cuiSheet;
class indEnviron;
class SerialDevice;

enum class SaveAnswer { Yes, No, Cancel };

// Where a sheet was left: restored when it opens again.
struct SheetViewMemory {
    std::string name;
    int col = 0;
    int row = 0;
    int leftCol = 0;
    int topRow = 0;
};

class indMain : public indAppState, public CommandTarget {
public:
    static constexpr int kTickMs = 50;
    static constexpr int kWarningDelayMs = 250;
    static constexpr const char* kUntitled = "Untitled";

    // The tick, the warning countdown and the clone link run on the scheduler. device stands
    // in for the serial port (null: the port numbered by the "ComPort" setting).
    indMain(cmcGTex& texts, indEnviron& environ, cmcTaskScheduler& scheduler,
            std::unique_ptr<SerialDevice> device = nullptr);
    ~indMain() override;

    // The cell handler that evaluates the warning check list and answers the sheets.
    void SetHandler(CellHandler* handler) { handler_ = handler; }
    CellHandler* Handler() const { return handler_; }
    // Where the clone manager shows its progress and disables the window.
    void SetProgressView(CloneProgressView* view) { clone_.SetView(view); }

    // After the main window exists (caption set, bounds placed): model MPT, the template as
    // the image, toolbar and tree. The window then shows itself and starts the tick.
    void Start(MainFrame& frame);
    void StartTicking() { task_.SetInterval(kTickMs); }
    // The window is gone: the tick stops and nothing more is asked of it.
    void Detach();
    // Every 50 ms: open the selected sheet when none is open, run a due warning check, print
    // the next sheet of a print all.
    void Tick();

    // Printing: the print service comes from the window (none: nothing can be printed).
    void SetPrintService(PrintService* service) { printing_.SetService(service); }
    void Print(bool all);
    // Every page print all gives, at once in the print service's preview.
    void PrintPreview();
    indPrinting& Printing() { return printing_; }

    // Maker mode: a character typed in the about box, and the mode itself (with its caution).
    void AboutKey(char ch);
    void EnterMakerMode();
    const AccessCodeBuffer& AccessCode() const { return accessCode_; }

    // Commands of the menu and toolbar cells: executed on key 13, otherwise the item's state
    // bits 2..5 (and caption) are set.
    HandleResult Command(cmcCellCapsule& request) override;

    // Sheets.
    void OpenSelectedSheet();
    void OpenSheet(const std::string& name);
    void CloseSheet();
    void CommitEdit();
    cuiSheet* Sheet() const { return sheet_; }
    const std::string& SheetName() const { return sheetName_; }
    const std::list<SheetViewMemory>& ViewMemory() const { return viewMemory_; }

    // Change tracking and title.
    void ScheduleWarningCheck() override;
    void UpdateModified() override;
    void NoteInput(const InputNote& note) override;
    void MarkSaved();
    void MarkModified();
    void UpdateTitle();
    std::string Title() const;
    bool Modified() const { return modified_; }
    bool WarningPending() const { return warningPending_; }

    // True when no check cell reports a warning; marks the tree either way.
    bool RunWarningCheck();
    const std::vector<std::string>& Warnings() const { return warnings_; }

    void SetModel(int model, bool confirm);
    void LoadTemplate();
    void RebuildTree();

    // Files.
    SaveAnswer AskSave(bool another);
    void NewFile();
    void OpenFileDialog();
    bool OpenFile(const std::string& path);
    bool SaveFile(const std::string& path);
    bool SaveFileAs();
    const std::string& FileName() const { return fileName_; }
    const std::string& LastFolder() const { return lastFolder_; }
    const cmcEeprom& SavedImage() const { return savedImage_; }
    // The open page to and from CSV (table pages only); an import is one undoable step.
    void ExportPageCsv();
    void ImportPageCsv();

    // Radio: each ends early when the link is busy; the manager shows its own failures.
    void CloneRead();
    void CloneWrite();
    void CloneInfo();
    indCloneMan& CloneMan() { return clone_; }
    // Where backups go (tests point it elsewhere).
    void SetBackupFolder(const std::string& folder) { backupFolder_ = folder; }
    const SafeWriteResult& LastWrite() const { return lastWrite_; }
    const std::string& BackupFolder() const { return backupFolder_; }
    void OpenBackupsFolder();
    // The user chooses a backup, then it is written back as it is (no warning check, the
    // model and identity checks kept). A backup of another radio is written only when the
    // user says so after the refusal.
    void RestoreBackup();
    void RestoreBackup(const std::string& path);

    // Compare of the open image with a file or with the radio's data (read into memory; the
    // open image is left alone). The differences are listed and their cells marked on the
    // sheets until CloseComparison; the compare follows later edits of the open image.
    void CompareWithFile();
    void CompareWithRadio();
    void CompareWith(const cmcEeprom& other, const std::string& otherName);
    void CloseComparison();
    // Opens the page of difference n on its cell.
    void GoToDifference(int n);
    const std::optional<ImageComparison>& Comparison() const { return comparison_; }

    // Undo and redo: the edits of one user action are one step, named after the cell they
    // changed; undo shows that cell again. The tick closes the step of the last action.
    void Undo();
    void Redo();
    void CommitUndoStep();
    const UndoHistory& History() const { return history_; }

    // The window's close query: false refuses. On true the window's bounds, the splitter and
    // the model type are in the settings.
    bool CloseQuery();

    // Caption of recent-file entry n: "&<n+1> <display name>".
    std::string RecentCaption(int n) const;
    std::string HelpFilePath() const;

    indEnviron& Environ() { return env_; }
    cmcGTex& Texts() { return texts_; }
    MainFrame* Frame() const { return frame_; }

private:
    void StartPrint(bool all, bool preview);
    void Execute(cmcCellObj& cell);
    // A menu item's state bits; reason gets why a disabled item cannot be chosen.
    void SetState(cmcCellObj& cell, std::string& reason);
    std::string AppTitle() const;
    MsgAnswer Ask(const std::string& text, MsgIcon icon, MsgButtons buttons);
    FileDialogRequest DialogRequest() const;
    void Conform();
    void Remember(const std::string& path);
    void WaitCursor(bool on);
    void NoteEdit();
    void RecordStep(const std::string& nameIndex);
    // A step that undo shows again at place.
    void RecordStepAt(const std::string& nameIndex, const UndoPlace& place);
    bool PageIsTable() const;
    FileDialogRequest CsvDialogRequest() const;
    void ShowPlace(const UndoPlace& place);
    void SetModifiedIfChanged();
    void CloneWriteDone(const SafeWriteResult& result, const std::string& success);
    void StartSafeWrite(const cmcEeprom& image, SafeWriteOptions options,
                        std::function<void(const SafeWriteResult&)> done);
    void RestoreDone(const std::string& path, const SafeWriteResult& result);
    void RestoreAnyRadio();
    void RefreshComparison();
    void MarkDifferences();
    void RefreshUndoButtons();

    cmcGTex& texts_;
    indEnviron& env_;
    MainFrame* frame_ = nullptr;
    CellHandler* handler_ = nullptr;
    cmcTask task_;
    cmcTick warningTick_;
    bool warningPending_ = false;
    indCloneMan clone_;

    cuiSheet* sheet_ = nullptr;
    std::string sheetName_;
    bool gridHadFocus_ = false;
    std::list<SheetViewMemory> viewMemory_;  // most recent first

    std::string lastFolder_;
    std::string csvFolder_;  // where CSV files were last chosen
    std::string fileName_;
    bool modified_ = false;
    std::vector<std::string> warnings_;
    cmcEeprom savedImage_;
    indPrinting printing_;
    AccessCodeBuffer accessCode_;
    UndoHistory history_;
    std::string backupFolder_ = DefaultBackupFolder();
    std::unique_ptr<SafeCloneWrite> safeWrite_;
    SafeWriteResult lastWrite_;
    cmcEeprom restoreImage_;
    std::optional<std::string> restoreAnyRadio_;  // confirmed for another radio: written on the tick
    // The compare: the other image, the open image as last compared, the pages built once.
    std::unique_ptr<ImageComparer> comparer_;
    int comparerSetup_ = -1;  // maker mode and model the pages were built for
    std::optional<ImageComparison> comparison_;
    cmcEeprom compareOther_;
    cmcEeprom compared_;
    std::string compareTitle_;
    cmcEeprom radioRead_;
    struct PendingStep {
        std::string name;
        UndoPlace place;
    };
    std::optional<PendingStep> pendingStep_;
    std::string undoButtonsState_;  // what the toolbar's undo and redo buttons last showed
};

}  // namespace klr
