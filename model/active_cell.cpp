// The frame every request goes through: record, list step, cell step, repaint, notices.
#include "model/active_cell.h"

#include "model/app_state.h"
#include "model/cell_steps.h"
#include "sheets/cell_obj.h"
#include "sheets/list_bounds.h"

namespace klr {

indActiveCell::indActiveCell(indAppState& app, DialogHost* dialogs, CommandTarget* commands)
    : app_(app), dialogs_(dialogs), commands_(commands) {}

namespace {

int CommandKey(int command) {
    switch (command) {
    case CL_PMenu_Edit: return RK_Enter;
    case CL_PMenu_Copy: return RK_Copy;
    case CL_PMenu_Paste: return RK_Paste;
    case CL_PMenu_CarryUp: return RK_CarryUp;
    case CL_PMenu_CarryDown: return RK_CarryDown;
    case CL_PMenu_Delete: return RK_Delete;
    case CL_PMenu_Insert: return RK_Insert;
    default: return 0;
    }
}

bool IsContextMenuCell(int id) { return id >= CL_PMenu_Edit && id <= CL_PMenu_TxInh; }

}  // namespace

HandleResult indActiveCell::Handle(cmcCellCapsule& rq, bool interactive) {
    CellCall c(rq, app_, dialogs_);
    const cmcCellObj& cell = *rq.cell;
    // A command changes data as much as a key does (Clear and TxInh stay commands), so it
    // counts for the notices too.
    const bool carried = rq.key != 0 || rq.command != 0 || rq.inputMode != InputMode::Key;

    rq.outText.clear();
    rq.warning = false;
    rq.warningText.clear();
    c.repaint = kRepaintSameIdIndex;

    // A context-menu state query works on the record of the grid's current cell.
    const cmcCellObj* recordCell = &cell;
    if (IsContextMenuCell(cell.id) && rq.owner && rq.owner->cell && rq.key == 0 && rq.command == 0 &&
        rq.inputMode == InputMode::Key) {
        recordCell = rq.owner->cell;
    }
    // An index past its list's end would address another list's bytes: the request is refused.
    if (BrokenListBound(cell.category, cell.id, cell.index) ||
        BrokenListBound(recordCell->category, recordCell->id, recordCell->index)) {
        return HandleResult::None;
    }
    // A cell of a record list works on its own list's record whatever category it is asked in:
    // in another it would work on no record (a fatal fault) or on another list's.
    std::uint32_t recordCategory = recordCell->category;
    if (const std::uint32_t list = ListCategoryOfCell(recordCell->id); RecordKindOf(list) != 0)
        recordCategory = list;
    if (int kind = RecordKindOf(recordCategory); kind != 0) {
        c.recordCategory = recordCategory;
        c.rec = ReadRecord(kind, recordCell->index, app_.MainImage);
        c.hasRecord = true;
    }

    rq.jumpCategory = static_cast<std::int32_t>(cell.category);
    rq.jumpId = cell.id;
    rq.jumpIndex = cell.index;

    if (rq.key == RK_DblClick) rq.key = RK_Enter;
    if (int key = CommandKey(rq.command); key != 0) {
        rq.key = key;
        rq.command = 0;
    }

    if (!CategoryStep(c)) CellStep(c, *this);

    if (c.hasRecord) c.repaint |= kRepaintSameRecord;
    if (interactive && c.repaint != 0 && rq.repaint) rq.repaint(rq, c.repaint);
    if (carried) {
        app_.ScheduleWarningCheck();
        app_.UpdateModified();
    }
    return c.result;
}

bool indActiveCell::CheckQuery(std::uint32_t category, int id, int index) {
    cmcCellObj cell;
    cell.category = category;
    cell.id = id;
    cell.index = index;
    cmcCellCapsule rq;
    rq.cell = &cell;
    Handle(rq, false);
    return rq.warning;
}

}  // namespace klr
