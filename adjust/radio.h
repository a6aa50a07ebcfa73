// The radio's constants as the adjust link uses them, the write list and the shared image.
#pragma once

#include <string>

#include "adjust/eeprom.h"

namespace klr {

class clsCmcRadio {
public:
    clsCmcRadio() { cloneWriteAdrList_Add(0, 8191); }

    std::string radioNameM = "2457";
    std::string radionameS = "0100";
    std::string cloneWriteAdrList;
    clsCmcEeprom eep;

    void cloneWriteAdrList_Clear() { cloneWriteAdrList.clear(); }
    // Appends "SSSS-EEEE," with both addresses as upper-case hex.
    void cloneWriteAdrList_Add(int start, int end);
};

}  // namespace klr
