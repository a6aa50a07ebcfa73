// The adjustment console: one line per item (title, value, bar), stepped with the arrow keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adjust/eeprom.h"
#include "adjust/hcf3_sequence.h"

namespace klr {

struct ConsoleItem {
    std::string Title;
    std::int16_t Value = 0;
    std::int16_t Min = 0;
    std::int16_t Max = 255;
    bool BarExist = false;
    bool LoopVal = false;
    std::int32_t WaitAfterE8 = 200;
    std::int32_t EeAdr = -1;
    bool EeDataSigned = false;
    std::int16_t E8Command = -1;
    std::int16_t Event_Disp = -1;
    std::int16_t Event_Changed = -1;
    std::int16_t Event_SendE8 = -1;
    std::int16_t Event_Enter = -1;
    bool flgChanged = false;
    bool flgEnterOn = false;
};

class clsConsole;

// Receiver of the items' special events: the radio class.
class ConsoleEvents {
public:
    virtual ~ConsoleEvents() = default;
    virtual std::string ConsEv_Disp(clsConsole& console, int index, int event, int value) = 0;
    virtual void ConsEv_SendE8(clsConsole& console, int index, int event, int value) = 0;
    virtual void ConsEv_Enter(clsConsole& console, int index, int event, int value) = 0;
    virtual void WaitE8Required(int ms) = 0;
};

enum class ConsoleKey { Left, Right, Enter, Separator };

class clsConsole {
public:
    static constexpr int kBarWidth = 20;

    clsConsole(clsCmcEeprom& eep, clsCmcHcf3Sequence& seq) : eep_(eep), seq_(seq) {}

    ConsoleEvents* events = nullptr;
    // Lines of stored values are marked while their values are not confirmed by the radio.
    bool Unconfirmed = false;
    void SetUnconfirmed(bool on);

    void Clear();
    int AddItem();  // index of the new item
    int ListCount() const { return static_cast<int>(items_.size()); }
    ConsoleItem& Item(int index) { return items_.at(index); }
    const ConsoleItem& Item(int index) const { return items_.at(index); }

    // Limits to Min..Max, marks the item changed and redraws its line when the value moved.
    void SetValue(int index, int value);
    void UpDown(int index, int step);
    void Disp(int index);
    std::string DefaultString(int index) const;
    std::string BarString(int index) const;
    void ReadFromEe(int index);
    void WriteToEe(int index);
    void SendE8(int index);
    void EnterPushed(int index) { Item(index).flgEnterOn = true; }
    void EnterExec(int index);
    // A key on the list while line index is selected.
    void KeyDown(int index, ConsoleKey key, bool shift);

    // What the list control shows, one text per item; revision grows with every change.
    const std::vector<std::string>& Lines() const { return lines_; }
    unsigned revision() const { return revision_; }

private:
    clsCmcEeprom& eep_;
    clsCmcHcf3Sequence& seq_;
    std::vector<ConsoleItem> items_;
    std::vector<std::string> lines_;
    unsigned revision_ = 0;
};

// The value's decimal text in the last 4 characters of three blanks and the text.
std::string Right4(int value);

}  // namespace klr
