// Choice lists: a pick from the list, Space and Backspace stepping, Enter opening the list.
#include "model/choice_codec.h"

#include "model/dialog_host.h"
#include "sheets/selection_list.h"
#include "texts/overlay_texts.h"

namespace klr {

// There are two paths. When the call comes from an open selection list (rq.owner set), only a
// picked Flex0 cell counts, and its index becomes the value. Otherwise the cell shows the value's
// text and reacts to keys. The return is true only when value was changed.
bool ChoiceCodec(CellCall& c, const std::string& listName, int& value) {
    if (c.rq.owner) {
        const cmcCellObj* picked = c.rq.owner->cell;
        if (picked && picked->id == Flex0 && c.Pick()) {
            value = picked->index;
            return true;
        }
        return false;
    }
    cmcGTex& texts = cmcGTex::Current();
    // A value that is not in the list shows as an empty cell.
    c.Show(SelectionText(texts, listName, value).value_or(""));
    if (!c.Grid()) return false;
    if (c.Key() == RK_Space || c.Key() == RK_Backspace) {
        // With an empty list, Space and Backspace change nothing and report no write.
        if (ReadSelectionList(texts, listName).empty()) return false;
        value = SelectionStep(texts, listName, value, c.Key() == RK_Space);
        c.Show(SelectionText(texts, listName, value).value_or(""));
        return true;
    }
    if (c.Key() == RK_Enter) {
        // Enter only opens the list and returns false. The pick arrives in a later call through
        // the owner path. The key is marked handled even when no dialog host is attached.
        if (c.dialogs) c.dialogs->OpenSelectionList(c.rq, listName, value);
        c.result = HandleResult::Handled;
    }
    return false;
}

// Bits are numbered from the most significant bit of each byte. Example: bit 10 is byte 223 with
// mask 0x80 >> 2 = 0x20. The byte is written only after ChoiceCodec reports a new value, and the
// other seven bits are kept.
bool EnableBitCodec(CellCall& c, int bit) {
    int a = kEnableBitTable + bit / 8;
    int mask = 0x80 >> (bit % 8);
    int value = (c.m.GetByte(a) & mask) ? 1 : 0;
    if (!ChoiceCodec(c, "GI_Sheet_Sel_Misc_Enable", value)) return false;
    std::uint8_t b = c.m.GetByte(a);
    c.m.SetByte(a, static_cast<std::uint8_t>(value ? (b | mask) : (b & ~mask)));
    return true;
}

}  // namespace klr
