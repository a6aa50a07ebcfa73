// The radio's monitor values: which E8 reading channel each A/D and D/A line asks for, and how
// a raw reading is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klr {

enum class MonitorBlock { AD, DA };

inline constexpr int kAdLines = 5;
inline constexpr int kDaLines = 9;

// E8 sub-command 03 channel byte of a line.
int MonitorChannel(MonitorBlock block, int line);
// "VIN  :", "BPF T1 :", ...
const char* MonitorLabel(MonitorBlock block, int line);
// The converted value, right-aligned ("  4.71V", "  25.00'C", "*Error", "50.20%").
std::string MonitorValue(MonitorBlock block, int line, int v);
// A whole line: channel field, raw value as hex, label, converted value; v < 0: not yet read.
std::string MonitorLine(MonitorBlock block, int line, int v);
// The block's heading, "[A/D]" or "[D/A]".
const char* MonitorHeading(MonitorBlock block);

// A reading's answer body: the two words, sub-command 03 and two hex digits. -1 when it does not
// fit what was asked.
int ParseReading(const std::string& modelWord, const std::string& subWord,
                 const std::vector<std::uint8_t>& body);

}  // namespace klr
