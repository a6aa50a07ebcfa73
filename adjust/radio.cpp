// Write-list entries of the adjust link.
#include "adjust/radio.h"

#include <cstdio>

namespace klr {

void clsCmcRadio::cloneWriteAdrList_Add(int start, int end) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "%04X-%04X,", start & 0xFFFF, end & 0xFFFF);
    cloneWriteAdrList += entry;
}

}  // namespace klr
