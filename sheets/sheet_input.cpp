// cuiSheet input: requests to the cell handler, the input request loop with jumps, editor and
// repeat keys, repaints of related cells, the editor and display texts.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "sheets/canvas.h"
#include "sheets/sheet.h"

namespace klr {

namespace {

constexpr size_t kEditorLimit = 64;
// A handler that never stops asking for repeats would freeze the program; this many repeats of
// one input is far beyond any list the radio holds.
constexpr int kRepeatLimit = 1000;

}  // namespace

// Adds up the widths of every column left of col and the heights of every row above row, so it
// reflects the current colWidths_ and rowHeights_. For example, with widths 40, 60 and 50, column
// 2 runs from left 100 to right 150.
Rect cuiSheet::CellRect(int col, int row) const {
    Rect rect;
    for (int c = 0; c < col; ++c) rect.left += colWidths_[static_cast<size_t>(c)];
    for (int r = 0; r < row; ++r) rect.top += rowHeights_[static_cast<size_t>(r)];
    rect.right = rect.left + colWidths_[static_cast<size_t>(col)];
    rect.bottom = rect.top + rowHeights_[static_cast<size_t>(row)];
    return rect;
}

// Reset drops whatever a previous round left in the request before the context is filled in. Both
// callbacks capture this, so a request must not outlive the sheet.
void cuiSheet::SetUpRequest(cmcCellCapsule& request, int col, int row) {
    request.Reset();
    request.window = window_;
    request.grid = grid_;
    request.cell = &At(col, row);
    request.rect = CellRect(col, row);
    request.images = images_;
    request.owner = Owner();
    request.repaint = [this](const cmcCellCapsule& r, int flags) {
        if (r.cell) RepaintRelated(*r.cell, flags);
    };
    request.refreshEditor = [this](const cmcCellCapsule& r, int flag) {
        // A non-zero flag is ignored, and so is a request about any cell other than the current
        // one. A handler can therefore only reopen the editor on the selection.
        if (flag != 0 || r.cell != &At(CurrentCol(), CurrentRow())) return;
        OpenEditor(CurrentCol(), CurrentRow(), r.outText, r.selStart, r.selLength);
    };
}

// Sends one request per round. Only the first round carries the command and the typed text; in
// text mode its key is 0. Each later round sends the repeatKey the handler set in the round
// before. The loop stops when no repeat key is set, and after at most kRepeatLimit + 1 rounds.
void cuiSheet::InputLoop(int col, int row, int key, int command, const std::string* text) {
    // A sheet without a selectable cell is shown disabled: nothing in it takes input.
    if (!enabled_ || !Inside(col, row)) return;
    // The pause before each repeat shrinks by 6 ms per round (30, 24, 18, 12, 6). After that the
    // loop neither sleeps nor forces a repaint.
    int delay = 30;
    const bool withText = text != nullptr;
    const std::string typed = withText ? *text : std::string();
    bool first = true;
    for (int round = 0; round <= kRepeatLimit; ++round) {
        // Only a request on the current cell scrolls it into view.
        if (col == CurrentCol() && row == CurrentRow()) grid_->ScrollIntoView(col, row);
        cmcCellCapsule request;
        SetUpRequest(request, col, row);
        if (first && withText) {
            request.inputMode = InputMode::Text;
            request.inText = typed;
            request.key = 0;
        } else {
            request.key = key;
        }
        request.command = first ? command : 0;
        first = false;

        // In list mode the handler never sees the key itself. Enter or a double click sends a Pick
        // request, copied from owner_ and pointing back at this request, and then closes the list.
        // Every key ends the loop after this first round.
        if (listMode_) {
            if (request.key == RK_Enter || request.key == RK_DblClick) {
                if (owner_ && handler_) {
                    cmcCellCapsule pick = *owner_;
                    pick.owner = &request;
                    pick.inputMode = InputMode::Pick;
                    handler_->Handle(pick, true);
                }
                grid_->CloseList();
            }
            return;
        }
        if (!handler_) return;

        const HandleResult result = handler_->Handle(request, true);
        // Row-major scan in which the last matching selectable cell wins. The later rounds and the
        // editor then use the cell it found.
        if (request.jump) {
            int jc = -1;
            int jr = -1;
            for (int r = 0; r < rows_; ++r) {
                for (int c = 0; c < cols_; ++c) {
                    const cmcCellObj& cell = At(c, r);
                    if (cell.Selectable() &&
                        static_cast<std::int32_t>(cell.category) == request.jumpCategory &&
                        cell.id == request.jumpId && cell.index == request.jumpIndex) {
                        jc = c;
                        jr = r;
                    }
                }
            }
            if (jc >= 0) {
                MoveTo(jc, jr);
                col = jc;
                row = jr;
            }
        }
        if (result == HandleResult::OpenEditor) {
            OpenEditor(col, row, request.outText, request.selStart, request.selLength);
        }
        if (!request.repeatKey) return;
        // The grid is repainted before the pause, so each repeated change shows while the key
        // repeats.
        if (delay > 0) {
            grid_->RepaintNow();
            // When the sleep_ hook is set it is used instead of a real sleep.
            if (sleep_) {
                sleep_(delay);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            }
            delay = std::max(0, delay - 6);
        }
        key = request.repeatKey;
    }
}

// The selection moves even when the editor then stays closed: a column narrower than 1 or a row
// only 1 high does not open it. editCol_ and editRow_ keep the target, so a later commit goes to
// this cell.
void cuiSheet::OpenEditor(int col, int row, const std::string& text, int selStart, int selLength) {
    if (!Inside(col, row)) return;
    MoveTo(col, row);
    if (colWidths_[static_cast<size_t>(col)] < 1 || rowHeights_[static_cast<size_t>(row)] <= 1) return;
    editCol_ = col;
    editRow_ = row;
    std::string shown = text.substr(0, std::min(text.size(), kEditorLimit));
    grid_->OpenEditor(col, row, shown, selStart, selLength);
}

void cuiSheet::CommitEdit() {
    // With no open editor there is nothing to commit, and the handler is not asked.
    if (!grid_->EditorOpen()) return;
    std::string text = grid_->EditorText();
    if (text.size() > kEditorLimit) text.resize(kEditorLimit);
    // The editor is hidden before the handler runs. An editor the handler opens again through its
    // OpenEditor result therefore stays open.
    grid_->HideEditor();
    InputLoop(editCol_, editRow_, 0, 0, &text);
}

// Drops the typed text without asking the handler.
void cuiSheet::CancelEdit() {
    if (grid_->EditorOpen()) grid_->HideEditor();
}

void cuiSheet::ContextCommand(int command) { InputLoop(CurrentCol(), CurrentRow(), 0, command, nullptr); }

// Only the window and the current cell are set: no rect, grid or callbacks.
cmcCellCapsule cuiSheet::ContextOwnerRequest() {
    cmcCellCapsule request;
    request.window = window_;
    request.cell = &At(CurrentCol(), CurrentRow());
    return request;
}

void cuiSheet::RepaintRelated(const cmcCellObj& cell, int flags) {
    // Any same-id or same-record flag also repaints the cells with the same id and index.
    if (flags & (kRepaintSameIdIndex | kRepaintSameId | kRepaintSameRecord)) flags |= kRepaintSameIdIndex;
    const int lastRow = std::min(grid_->LastVisibleRow(), rows_ - 1);
    const int lastCol = std::min(grid_->LastVisibleCol(), cols_ - 1);
    // Scans from the top-left up to the last visible row and column, clamped to the sheet's size.
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c <= lastCol; ++c) {
            const cmcCellObj& x = At(c, r);
            // Cells without an id never match the record and neighbour rules. For a cell with
            // index 5, kRepaintNeighbours matches same-category cells with indexes 4, 5 and 6.
            const bool sameRecordFamily = x.HasId() && x.category == cell.category;
            const bool match =
                ((flags & kRepaintSameIdIndex) && x.id == cell.id && x.index == cell.index) ||
                ((flags & kRepaintSameId) && x.id == cell.id) ||
                ((flags & kRepaintSameRecord) && sameRecordFamily && x.index == cell.index) ||
                ((flags & kRepaintNeighbours) && sameRecordFamily && std::abs(x.index - cell.index) <= 1) ||
                ((flags & kRepaintAll) && x.HasId());
            if (match) grid_->InvalidateCell(c, r);
        }
    }
}

void cuiSheet::SetMarkedCells(std::set<std::pair<int, int>> cells) {
    // Setting an equal set does nothing. Cells outside the sheet are stored but never invalidated.
    if (cells == marked_) return;
    // Both the cells that lose their mark and those that gain one are drawn again.
    for (const auto& [c, r] : marked_) {
        if (Inside(c, r)) grid_->InvalidateCell(c, r);
    }
    marked_ = std::move(cells);
    for (const auto& [c, r] : marked_) {
        if (Inside(c, r)) grid_->InvalidateCell(c, r);
    }
}

// The handler draws into canvas, and CellText below asks for the text alone. Both go through Ask.
cuiSheet::Display cuiSheet::CellDisplay(int col, int row, Canvas* canvas) {
    return Ask(col, row, true, canvas);
}

cuiSheet::Display cuiSheet::CellText(int col, int row) { return Ask(col, row, false, nullptr); }

cuiSheet::Display cuiSheet::Ask(int col, int row, bool drawn, Canvas* canvas) {
    const cmcCellObj& cell = Cell(col, row);
    Display display;
    // A cell without an id gets its caption with no handler call. With no handler, an empty
    // display is returned.
    if (!cell.HasId()) {
        display.text = cell.Caption();
        return display;
    }
    if (!handler_) return display;
    // In drawn mode the handler always receives a canvas, even when the caller gave none.
    NullCanvas fallback;
    cmcCellCapsule request;
    request.cell = &At(col, row);
    request.canvas = drawn ? (canvas ? canvas : &fallback) : nullptr;
    request.rect = CellRect(col, row);
    handler_->Handle(request, false);
    display.text = std::move(request.outText);
    display.warning = request.warning;
    display.warningText = std::move(request.warningText);
    display.markerPos = request.markerPos;
    return display;
}

}  // namespace klr
