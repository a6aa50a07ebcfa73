// indMain's undo and redo: steps gathered per user action and named after the changed cell.
#include "sheets/cell_names.h"
#include "sheets/cell_obj.h"
#include "sheets/sheet.h"
#include "shell/cell_labels.h"
#include "shell/controller.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// Step names from the overlay; an overlay without them (an older one) names steps plainly.
std::string StepName(cmcGTex& texts, const std::string& index) {
    return texts.Exists(index) ? texts.GetText(index, 0) : std::string("Change");
}

}  // namespace

void indMain::NoteEdit() {
    // The first edit of an action names the step: the cell the grid was on.
    if (pendingStep_) return;
    PendingStep step;
    if (sheet_ && handler_ && frame_) {
        const int col = sheet_->Grid().CurrentCol();
        const int row = sheet_->Grid().CurrentRow();
        if (col >= 0 && row >= 0 && col < sheet_->ColCount() && row < sheet_->RowCount()) {
            const cmcCellObj* node = frame_->SelectedTreeCell();
            step.name = LabelCell(*sheet_, *handler_, col, row, node ? node->Caption() : "").Name();
            step.place = {sheetName_, col, row};
        }
    }
    if (step.name.empty()) step.name = StepName(texts_, "GI_Undo_Step_Edit");
    pendingStep_ = std::move(step);
}

void indMain::CommitUndoStep() {
    if (!pendingStep_) return;
    history_.Record(MainImage, pendingStep_->name, pendingStep_->place);
    pendingStep_.reset();
}

void indMain::RecordStep(const std::string& nameIndex) { RecordStepAt(nameIndex, {}); }

void indMain::RecordStepAt(const std::string& nameIndex, const UndoPlace& place) {
    CommitUndoStep();
    history_.Record(MainImage, StepName(texts_, nameIndex), place);
}

void indMain::Undo() {
    CommitEdit();
    CommitUndoStep();
    if (auto place = history_.Undo(MainImage)) {
        SetModifiedIfChanged();
        ScheduleWarningCheck();
        ShowPlace(*place);
    }
}

void indMain::Redo() {
    CommitEdit();
    CommitUndoStep();
    if (auto place = history_.Redo(MainImage)) {
        SetModifiedIfChanged();
        ScheduleWarningCheck();
        ShowPlace(*place);
    }
}

void indMain::RefreshUndoButtons() {
    const std::string state = std::to_string(history_.UndoCount()) + "/" +
                              std::to_string(history_.RedoCount()) + "/" + history_.UndoName() + "/" +
                              history_.RedoName();
    if (state == undoButtonsState_ || !frame_) return;
    undoButtonsState_ = state;
    frame_->RefreshToolBar();
}

void indMain::ShowPlace(const UndoPlace& place) {
    CloseSheet();
    if (place.sheet.empty() || !frame_) return;
    // The sheet opens on the changed cell, keeping its scroll position when it had one.
    SheetViewMemory memory{place.sheet, place.col, place.row, 0, 0};
    for (auto it = viewMemory_.begin(); it != viewMemory_.end(); ++it) {
        if (it->name == place.sheet) {
            memory.leftCol = it->leftCol;
            memory.topRow = it->topRow;
            viewMemory_.erase(it);
            break;
        }
    }
    viewMemory_.push_front(memory);
    frame_->SelectTreeNodeOf(place.sheet);
    gridHadFocus_ = true;
    OpenSheet(place.sheet);
}

}  // namespace klr
