// Console items: stepping, bars, image load and store, and the item's E8.
#include "adjust/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/hex.h"

namespace klr {

std::string Right4(int value) {
    std::string text = "   " + std::to_string(value);
    // The text is padded to at least four characters and only the last four are kept: 5 gives "
    // 5", -12 gives " -12", and 12345 gives "2345".
    return text.substr(text.size() - 4);
}

void clsConsole::Clear() {
    items_.clear();
    lines_.clear();
    ++revision_;
}

int clsConsole::AddItem() {
    items_.emplace_back();
    // items_ and lines_ always grow and shrink together, so a line's index is its item's index.
    lines_.emplace_back();
    ++revision_;
    return ListCount() - 1;
}

void clsConsole::SetValue(int index, int value) {
    ConsoleItem& it = Item(index);
    // The upper bound is max(Min, Max) so that clamp's low bound never exceeds its high bound;
    // with Min 0 and Max 255, 300 becomes 255, and an item whose Max is below Min is pinned to
    // Min.
    int limited = std::clamp(value, static_cast<int>(it.Min), static_cast<int>(std::max(it.Min, it.Max)));
    bool moved = limited != it.Value;
    it.Value = static_cast<std::int16_t>(limited);
    // The item is marked changed even when the value did not move, but its line is redrawn only
    // when it did.
    it.flgChanged = true;
    if (moved) Disp(index);
}

void clsConsole::SetUnconfirmed(bool on) {
    Unconfirmed = on;
    // Every line is redrawn because the marker depends on this flag.
    for (int i = 0; i < ListCount(); ++i) Disp(i);
}

void clsConsole::UpDown(int index, int step) {
    const ConsoleItem& it = Item(index);
    // A looping item wraps only from the end itself: with Min 0 and Max 10, 10 plus 5 gives 0, but
    // 8 plus 5 gives 10 through the clamp in SetValue.
    if (it.LoopVal && it.Value >= it.Max && step > 0)
        SetValue(index, it.Min);
    else if (it.LoopVal && it.Value <= it.Min && step < 0)
        SetValue(index, it.Max);
    else
        SetValue(index, it.Value + step);
}

void clsConsole::Disp(int index) {
    const ConsoleItem& it = Item(index);
    // The radio class formats the line when the item names a display event and a receiver is set;
    // otherwise the title, value and optional bar are used.
    std::string text = it.Event_Disp >= 0 && events
                           ? events->ConsEv_Disp(*this, index, it.Event_Disp, it.Value)
                           : DefaultString(index);
    // Only items backed by an EEPROM address carry the marker.
    if (Unconfirmed && it.EeAdr >= 0) text += "  (not confirmed)";
    // revision grows only when a text really changes, so the list can redraw whenever revision
    // differs from the last one it saw.
    if (lines_.at(index) != text) {
        lines_[index] = std::move(text);
        ++revision_;
    }
}

std::string clsConsole::DefaultString(int index) const {
    const ConsoleItem& it = Item(index);
    std::string text = it.Title + ":" + Right4(it.Value);
    if (it.BarExist) text += BarString(index);
    return text;
}

std::string clsConsole::BarString(int index) const {
    const ConsoleItem& it = Item(index);
    int span = it.Max - it.Min;
    // The filled length is the value's share of the span, rounded: with Min 0, Max 255 and value
    // 64, 64*20/255 is about 5.02, giving 5 '#' and 15 '-'; a zero span draws no '#'.
    int r = span > 0 ? static_cast<int>(std::lround((it.Value - it.Min) * double(kBarWidth) / span)) : 0;
    r = std::clamp(r, 0, kBarWidth);
    return " [" + std::string(r, '#') + std::string(kBarWidth - r, '-') + "]";
}

void clsConsole::ReadFromEe(int index) {
    ConsoleItem& it = Item(index);
    if (it.EeAdr < 0) return;
    int b = eep_.ReadByte(it.EeAdr);
    // A signed item reads bytes above 127 as negative, so 244 becomes -12.
    SetValue(index, it.EeDataSigned && b > 127 ? b - 256 : b);
}

void clsConsole::WriteToEe(int index) {
    const ConsoleItem& it = Item(index);
    // Only the low byte is stored, so -12 is written as 0xF4, which ReadFromEe turns back into -12
    // for a signed item.
    if (it.EeAdr >= 0) eep_.WriteByte(it.EeAdr, static_cast<std::uint8_t>(it.Value & 0xFF));
}

void clsConsole::SendE8(int index) {
    const ConsoleItem& it = Item(index);
    // An item's own send event takes precedence over its E8Command; either way the EEPROM image is
    // written afterwards, even when the item has neither.
    if (it.Event_SendE8 >= 0 && events) {
        events->ConsEv_SendE8(*this, index, it.Event_SendE8, it.Value);
    } else if (it.E8Command >= 0) {
        // The command byte and the value byte are sent as hex text without waiting for an answer,
        // and the receiver is then asked to wait the item's WaitAfterE8 milliseconds.
        seq_.easySendE8NoAnswer(ByteToHex(it.E8Command) + ByteToHex(it.Value));
        if (events) events->WaitE8Required(it.WaitAfterE8);
    }
    WriteToEe(index);
}

void clsConsole::EnterExec(int index) {
    const ConsoleItem& it = Item(index);
    if (it.Event_Enter >= 0 && events) events->ConsEv_Enter(*this, index, it.Event_Enter, it.Value);
    Disp(index);
}

void clsConsole::KeyDown(int index, ConsoleKey key, bool shift) {
    // An index outside the list is ignored here, while the other methods throw from at().
    if (index < 0 || index >= ListCount()) return;
    switch (key) {
    // Shift makes a step of 5 instead of 1.
    case ConsoleKey::Left: UpDown(index, shift ? -5 : -1); break;
    case ConsoleKey::Right: UpDown(index, shift ? 5 : 1); break;
    case ConsoleKey::Enter:
    case ConsoleKey::Separator: EnterPushed(index); break;
    }
}

}  // namespace klr
