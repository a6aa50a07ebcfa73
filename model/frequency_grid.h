// Channel frequencies: the 5 kHz / 6.25 kHz grid, the snap of a typed frequency, the MHz text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace klr {

bool IsOnFrequencyGrid(std::uint32_t hz);

// The radio's frequency band: the synthesizer covers no frequency outside it.
constexpr std::uint32_t kBandLowHz = 400000000;
constexpr std::uint32_t kBandHighHz = 470000000;
inline bool InRadioBand(std::uint32_t hz) { return hz >= kBandLowHz && hz <= kBandHighHz; }
// The first of f, f + 250, f + 500, f + 750 (f with its last three digits cleared) on the grid.
std::optional<std::uint32_t> SnapFrequency(std::uint32_t hz);
// A typed MHz text as Hz, before snapping: digits and '.' kept, 9 characters, rounded.
std::uint32_t ParseFrequencyText(const std::string& text);
// "%d.%05d" MHz of the value limited to 0..999 999 999.
std::string FrequencyText(std::uint32_t hz);

}  // namespace klr
