// cuiSheet navigation: the arrow move rule with its nearest-cell fallback, the tail rule, the
// keyboard table and the mouse, all without pixels.
#include <cstdlib>

#include "sheets/sheet.h"

namespace klr {

// A horizontal move wins: any dx clears dy. It first tries the first selectable cell straight
// ahead. Failing that, it takes the nearest selectable cell in the next column or row that has
// one. Afterwards it updates the remembered position and may scroll back to the fixed cells.
void cuiSheet::ArrowMove(int dx, int dy) {
    if (dx != 0) dy = 0;
    if (dx == 0 && dy == 0) return;
    const int startCol = CurrentCol();
    const int startRow = CurrentRow();
    int lastCol = startCol;
    int lastRow = startRow;
    bool found = false;

    // Straight on to the first selectable cell; list sheets without scroll bars wrap around.
    const bool wrap = listMode_ && !grid_->HasScrollBars();
    int c = startCol;
    int r = startRow;
    for (;;) {
        c += dx;
        r += dy;
        if (wrap) {
            c = (c % cols_ + cols_) % cols_;
            r = (r % rows_ + rows_) % rows_;
            if (c == startCol && r == startRow) break;
        } else if (!Inside(c, r)) {
            break;
        }
        lastCol = c;
        lastRow = r;
        if (At(c, r).Selectable()) {
            MoveTo(c, r);
            found = true;
            break;
        }
    }

    // Else the nearest selectable cell of the next column (row) that has one, measured from
    // the remembered row (column).
    if (!found) {
        // A horizontal move measures from the remembered row. For example, if it is 2 and the next
        // column has selectable rows 0 and 4, both are 2 away, and the strict < keeps row 0.
        c = dx != 0 ? startCol : rememberedCol_;
        r = dx != 0 ? rememberedRow_ : startRow;
        for (;;) {
            c += dx;
            r += dy;
            // Only the coordinate that moves is bounds-checked. The search ends when it leaves the
            // sheet.
            if (!Inside(dx != 0 ? c : 0, dx != 0 ? 0 : r)) break;
            int best = -1;
            if (dx != 0) {
                for (int rr = 0; rr < rows_; ++rr) {
                    if (At(c, rr).Selectable() && (best < 0 || std::abs(rr - r) < std::abs(best - r)))
                        best = rr;
                }
                lastCol = c;
                if (best >= 0) {
                    lastRow = best;
                    MoveTo(c, best);
                    break;
                }
            } else {
                for (int cc = 0; cc < cols_; ++cc) {
                    if (At(cc, r).Selectable() && (best < 0 || std::abs(cc - c) < std::abs(best - c)))
                        best = cc;
                }
                lastRow = r;
                if (best >= 0) {
                    lastCol = best;
                    MoveTo(best, r);
                    break;
                }
            }
        }
    }

    // The next fallback search measures from this remembered cell.
    rememberedCol_ = CurrentCol();
    rememberedRow_ = CurrentRow();
    // lastCol and lastRow are the last cells visited, even when nothing was selected.
    if (lastCol <= firstSelCol_) grid_->SetLeftCol(fixedCols_);
    if (lastRow <= firstSelRow_) grid_->SetTopRow(fixedRows_);
}

// Walks left from col. The first selectable cell is the target, and the clicked cell counts if it
// is selectable. Stepping past a cell that is neither selectable nor a tail gives no target.
std::optional<int> cuiSheet::TailTarget(int col, int row) const {
    if (!Inside(col, row)) return std::nullopt;
    for (int c = col; c >= 0; --c) {
        const cmcCellObj& cell = At(c, row);
        if (cell.Selectable()) return c;
        if (!cell.Tail()) break;
    }
    return std::nullopt;
}

bool cuiSheet::SelectWithTail(int col, int row) {
    std::optional<int> target = TailTarget(col, row);
    if (!target) return false;
    // The open editor is committed first, so its text reaches the cell it was opened on.
    CommitEdit();
    MoveTo(*target, row);
    return true;
}

bool cuiSheet::SelectCellVeto(int col, int row) {
    CommitEdit();
    // Moves the sheet makes itself pass while internalMove_ is set. Any other move needs a
    // selectable cell.
    return internalMove_ || IsSelectable(col, row);
}

// Returns true when the key was handled here. Each page key is ten single arrow moves, and each
// one may use the nearest-cell fallback. Ctrl alone on Up or Down sends the carry keys. C or V
// without Ctrl alone goes back to the grid. Enter, Home and End are swallowed with no action.
bool cuiSheet::KeyDown(GridKey key, KeyModifiers mods) {
    CommitEdit();
    switch (key) {
    case GridKey::PageUp:
        for (int i = 0; i < 10; ++i) ArrowMove(0, -1);
        return true;
    case GridKey::PageDown:
        for (int i = 0; i < 10; ++i) ArrowMove(0, 1);
        return true;
    case GridKey::Left: ArrowMove(-1, 0); return true;
    case GridKey::Right: ArrowMove(1, 0); return true;
    case GridKey::Up:
        if (mods.CtrlAlone()) {
            InputLoop(CurrentCol(), CurrentRow(), RK_CarryUp, 0, nullptr);
        } else {
            ArrowMove(0, -1);
        }
        return true;
    case GridKey::Down:
        if (mods.CtrlAlone()) {
            InputLoop(CurrentCol(), CurrentRow(), RK_CarryDown, 0, nullptr);
        } else {
            ArrowMove(0, 1);
        }
        return true;
    case GridKey::Insert: InputLoop(CurrentCol(), CurrentRow(), RK_Insert, 0, nullptr); return true;
    case GridKey::Delete: InputLoop(CurrentCol(), CurrentRow(), RK_Delete, 0, nullptr); return true;
    case GridKey::C:
        if (!mods.CtrlAlone()) return false;
        InputLoop(CurrentCol(), CurrentRow(), RK_Copy, 0, nullptr);
        return true;
    case GridKey::V:
        if (!mods.CtrlAlone()) return false;
        InputLoop(CurrentCol(), CurrentRow(), RK_Paste, 0, nullptr);
        return true;
    case GridKey::F2: InputLoop(CurrentCol(), CurrentRow(), RK_Enter, 0, nullptr); return true;
    case GridKey::Enter:
    case GridKey::Home:
    case GridKey::End: return true;
    case GridKey::Escape:
    case GridKey::Other: return false;
    }
    return false;
}

// The character code itself is sent as the key.
void cuiSheet::KeyPress(int ch) { InputLoop(CurrentCol(), CurrentRow(), ch, 0, nullptr); }

bool cuiSheet::EditorKeyDown(GridKey key, KeyModifiers mods) {
    if (!grid_->EditorOpen()) return false;
    switch (key) {
    case GridKey::Enter: CommitEdit(); return true;
    case GridKey::Up:
        CommitEdit();
        ArrowMove(0, -1);
        return true;
    case GridKey::Down:
        CommitEdit();
        ArrowMove(0, 1);
        return true;
    case GridKey::Escape: CancelEdit(); return true;
    case GridKey::PageUp:
    // KeyDown commits once more, which does nothing unless the handler has reopened the editor.
    case GridKey::PageDown: CommitEdit(); return KeyDown(key, mods);
    default: return false;
    }
}

void cuiSheet::MouseDownRight(int col, int row) { SelectWithTail(col, row); }

// The left button only acts in list mode: releasing it on the cell that is already selected,
// reached through tails, sends Enter. It always returns false. The right button returns whether a
// cell was selected.
bool cuiSheet::MouseUp(bool leftButton, int col, int row) {
    if (leftButton) {
        if (!listMode_) return false;
        std::optional<int> target = TailTarget(col, row);
        if (target && *target == CurrentCol() && row == CurrentRow()) {
            InputLoop(CurrentCol(), CurrentRow(), RK_Enter, 0, nullptr);
        }
        return false;
    }
    return SelectWithTail(col, row);
}

void cuiSheet::DoubleClick(int col, int row) {
    std::optional<int> target = TailTarget(col, row);
    // A double click is only passed on when it resolves to the selected cell.
    if (target && *target == CurrentCol() && row == CurrentRow()) {
        InputLoop(CurrentCol(), CurrentRow(), RK_DblClick, 0, nullptr);
    }
}

void cuiSheet::MouseMove(int col, int row, int x, int y) {
    // In list mode hovering selects the cell, but only when the pointer actually moved and no
    // editor is open.
    const bool moved = x != lastMouseX_ || y != lastMouseY_;
    lastMouseX_ = x;
    lastMouseY_ = y;
    if (listMode_ && moved && !grid_->EditorOpen()) SelectWithTail(col, row);
}

// Bits 1 and 2 give left and right, bits 4 and 8 up and down. For example, 10 (2 | 8) gives dx 1
// and dy 1, and ArrowMove then moves right only.
void cuiSheet::TimedScroll(int directions) {
    const int dx = ((directions & 2) ? 1 : 0) - ((directions & 1) ? 1 : 0);
    const int dy = ((directions & 8) ? 1 : 0) - ((directions & 4) ? 1 : 0);
    ArrowMove(dx, dy);
}

void cuiSheet::ScrollHome() {
    grid_->SetTopRow(0);
    grid_->SetLeftCol(0);
    // After the scroll is reset, the current cell is selected again through MoveTo.
    MoveTo(CurrentCol(), CurrentRow());
}

}  // namespace klr
