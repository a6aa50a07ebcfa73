// The table of stored adjustment values and snapshots of them.
#include "adjust/stored_values.h"

#include <algorithm>

namespace klr {

const std::vector<StoredValue>& StoredValues() {
    // Built once, on the first call. Its order is the order of every ValueSnapshot, so an index in
    // a snapshot or a ValueDifference means an entry of this table.
    static const std::vector<StoredValue> kValues = {
        {"PowerHi", "Power(Hi)", 79, 0x05, false, 1},
        {"PowerL2", "Power(L2)", 78, 0x06, false, 2},
        {"PowerL1", "Power(L1)", 77, 0x07, false, 3},
        {"Balance", "Balance", 74, 0x0A, false, 4},
        {"ModW", "MOD W", 72, 0x08, false, 5},
        {"ModN", "MOD N", 73, 0x09, false, 6},
        {"CTone", "C.Tone", 76, 0x11, false, 7},
        {"Sql", "SQL", 147, 0x04, false, 8},
        {"BpfT1", "BPF T1", 68, 0x0C, true, 10},
        {"BpfT2", "BPF T2", 69, 0x0D, true, 11},
        {"BpfT3", "BPF T3", 70, 0x0E, true, 12},
        {"BpfT4", "BPF T4", 71, 0x0F, true, 13},
        {"RefLevel", "REF Level", 67, 0x10, false, -1},
        {"RssiL0", "RSSI L0 Level", 86, 0x12, false, -1},
        {"RssiL2", "RSSI L2 Level", 87, 0x13, false, -1},
    };
    return kValues;
}

int StoredValueIndex(int address) {
    const auto& values = StoredValues();
    // Linear search for the entry at that address; the table's addresses are all distinct, so at
    // most one matches.
    auto it = std::find_if(values.begin(), values.end(),
                           [address](const StoredValue& v) { return v.address == address; });
    return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

int ReadStoredValue(const clsCmcEeprom& eep, const StoredValue& v) {
    int b = eep.ReadByte(v.address);
    // Signed entries turn bytes above 127 negative, e.g. 240 gives -16. Unsigned entries keep the
    // byte as read.
    return v.isSigned && b > 127 ? b - 256 : b;
}

ValueSnapshot TakeSnapshot(const clsCmcEeprom& eep) {
    ValueSnapshot snapshot;
    for (const StoredValue& v : StoredValues()) snapshot.push_back(ReadStoredValue(eep, v));
    return snapshot;
}

std::vector<ValueDifference> Differences(const ValueSnapshot& from, const ValueSnapshot& to) {
    std::vector<ValueDifference> out;
    // Only indices present in both snapshots are compared, so the shorter snapshot limits the
    // result.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] != to[i]) out.push_back({i, from[i], to[i]});
    return out;
}

const char* ChangeSourceName(ChangeSource source) {
    switch (source) {
    case ChangeSource::Step: return "step";
    case ChangeSource::Procedure: return "procedure";
    case ChangeSource::Restore: return "put back";
    case ChangeSource::Alignment: return "alignment file";
    }
    // Reached only for a value outside the enum's four names.
    return "";
}

std::string DifferenceLines(const std::vector<ValueDifference>& differences, const std::string& fromName,
                            const std::string& toName) {
    std::string text;
    for (const ValueDifference& d : differences) {
        std::string title = StoredValues()[d.index].title;
        // Titles are right-aligned to 13 characters, the length of "RSSI L0 Level", the longest,
        // so the colons line up. Longer titles are left as they are.
        if (title.size() < 13) title.insert(0, 13 - title.size(), ' ');
        text += title + ": " + fromName + " " + std::to_string(d.from) + ", " + toName + " " +
                std::to_string(d.to) + "\n";
    }
    return text;
}

}  // namespace klr
