// The radio's stored adjustment values: where each lives in the image, the E8 that sets it, and
// snapshots of them, so that values can be kept, compared, saved and put back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "adjust/eeprom.h"

namespace klr {

struct StoredValue {
    const char* key;    // name in an alignment file
    const char* title;  // as the console or the parameter display shows it
    int address;
    int e8Command;
    bool isSigned;
    int line;  // console line; -1 for values only a procedure sets
};

const std::vector<StoredValue>& StoredValues();
// Index in StoredValues() of the value at address; -1 when none lives there.
int StoredValueIndex(int address);

// The value as the console shows it (two's complement where signed).
int ReadStoredValue(const clsCmcEeprom& eep, const StoredValue& v);

// One value per entry of StoredValues(), in the same order.
using ValueSnapshot = std::vector<int>;
ValueSnapshot TakeSnapshot(const clsCmcEeprom& eep);

struct ValueDifference {
    std::size_t index;  // in StoredValues()
    int from;
    int to;
};
// Entries whose values differ, in table order.
std::vector<ValueDifference> Differences(const ValueSnapshot& from, const ValueSnapshot& to);
// Who sent a value: a step of the technician, a procedure, putting values back, an alignment file.
enum class ChangeSource { Step, Procedure, Restore, Alignment };
const char* ChangeSourceName(ChangeSource source);

struct ValueChange {
    std::size_t index;  // in StoredValues()
    int from;
    int to;
    ChangeSource source;
};

// "     Title: fromName from, toName to" per line, for a question to the technician.
std::string DifferenceLines(const std::vector<ValueDifference>& differences, const std::string& fromName,
                            const std::string& toName);

}  // namespace klr
