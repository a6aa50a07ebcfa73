// Context-menu cells: their states over the grid's current cell, and "*Yet*" for Delete.
#include "model/active_cell.h"
#include "model/cell_steps.h"
#include "model/list_record.h"
#include "model/number_text.h"

namespace klr {

namespace {

// Sets or clears just `bit`, leaving the other state bits as they are.
void SetState(cmcCellObj& cell, std::uint8_t bit, bool on) {
    cell.state = static_cast<std::uint8_t>(on ? (cell.state | bit) : (cell.state & ~bit));
}

}  // namespace

bool MenuCellStep(CellCall& c, indActiveCell&) {
    const int id = c.Id();
    // Ids outside the menu range return false so other steps can take them.
    if (id < CL_PMenu_Edit || id > CL_PMenu_TxInh) return false;
    const cmcCellObj* owner = c.rq.owner ? c.rq.owner->cell : nullptr;
    // States change only on a plain query: an owner cell, no key, no command and key input mode.
    // Any other call is an action, and only Delete answers it, with its id and "*Yet*".
    const bool query = owner && c.Key() == 0 && c.rq.command == 0 && c.rq.inputMode == InputMode::Key;
    if (!query) {
        if (id == CL_PMenu_Delete) c.rq.outText = Format("%d *Yet*", id);
        return true;
    }
    // Without a record, the kind is 0, which disables Paste and Tx Inhibit.
    const int kind = c.hasRecord ? c.rec.kind : 0;
    cmcCellObj& item = *c.rq.cell;
    switch (id) {
    case CL_PMenu_Paste: {
        // Paste needs a matching clip: a conventional channel clip for kind 1, or a 22-byte user
        // character clip for kind 7.
        bool can = (kind == 1 && c.app.CanPaste(kClipConvChannel, kChannelClipBytes)) ||
                   (kind == 7 && c.app.CanPaste(kClipUserChar, 22));
        SetState(item, kStateDisabled, !can);
        break;
    }
    case CL_PMenu_CarryUp:
    case CL_PMenu_CarryDown: {
        // Hidden for the 5-digit category, for block frequencies, and for the first (0) and last
        // (31) status call rows.
        bool hidden = owner->category == CT_5Digit || kind == 4 ||
                      (kind == 8 && (owner->index == 0 || owner->index == 31));
        SetState(item, kStateHidden, hidden);
        break;
    }
    case CL_PMenu_TxInh: {
        // Enabled only over an in-use channel and shown only on the transmit-frequency column. The
        // check mark mirrors the channel's transmit inhibit.
        bool inUse = kind == 1 && c.rec.inUse;
        SetState(item, kStateDisabled, !inUse);
        SetState(item, kStateHidden, owner->id != CL_PersConv_FreqTx);
        SetState(item, kStateChecked, inUse && c.rec.txInhibit);
        break;
    }
    default: break;
    }
    return true;
}

}  // namespace klr
