// The radio's channel records and stored adjustment values as the adjust utility reads them.
#pragma once

#include <cstdint>
#include <string>

#include "adjust/eeprom.h"

namespace klr {

class clsIndEep_RigR51M {
public:
    static constexpr int kChannelBase = 608;
    static constexpr int kChannelSize = 18;
    static constexpr int kChannels = 34;

    explicit clsIndEep_RigR51M(const clsCmcEeprom& eep) : eep_(eep) {}

    std::string RigR51MEep_GetChName(int ch) const { return std::to_string(ch + 1); }
    double RigR51MEep_GetChFreqRxReal(int ch) const { return ReadFreqBlock(ChannelAddress(ch)); }
    double RigR51MEep_GetChFreqTxReal(int ch) const { return ReadFreqBlock(ChannelAddress(ch) + 4); }
    // 0 "High", 1 "Low2", 2 "Low1".
    int RigR51MEep_GetChRFPower(int ch) const;
    // true: narrow.
    bool RigR51MEep_GetChMode(int ch) const { return eep_.ReadBit(ChannelAddress(ch) + 13, 7); }
    bool RigR51MEep_GetChAppear(int ch) const { return !Check_Inh(ChannelAddress(ch) + 12); }

    // Hz in a 32-bit big-endian number.
    double ReadFreqBlock(int address) const;
    // Hz from the two decimal-digit bytes at 48 and 92; -1 when either is not decimal.
    double ReadBaseFreqBlock() const;
    bool Check_MRCH(int address) const { return eep_.ReadByte(address) != 0xFF; }
    bool Check_Inh(int address) const { return eep_.ReadBit(address, 7); }

    // The parameter page: stored adjustment values, then the image as hex.
    std::string RigR51MEep_DispPara() const;
    std::string RigR51MEep_DispDebug() const;

    static int ChannelAddress(int ch) { return kChannelBase + kChannelSize * ch; }

private:
    const clsCmcEeprom& eep_;
};

std::string PowerName(int code);
// MHz texts of the channel and transmit-test lines.
std::string Mhz3(double hz);
std::string Mhz5(double hz);

}  // namespace klr
