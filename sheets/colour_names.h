// Colour values and the colour names that sheet definitions use.
#pragma once

#include <cstdint>
#include <string>

namespace klr {

// 0x00BBGGRR, or 0x80000000 plus a system colour number.
using Colour = std::uint32_t;

constexpr Colour kClWindow = 0x80000005;
constexpr Colour kClWindowText = 0x80000008;
constexpr Colour kClHighlight = 0x8000000D;
constexpr Colour kClHighlightText = 0x8000000E;
constexpr Colour kClBtnFace = 0x8000000F;
constexpr Colour kClGrayText = 0x80000011;
constexpr Colour kClOlive = 0x008080;
constexpr Colour kClWhite = 0xFFFFFF;
constexpr Colour kClBlack = 0x000000;

inline bool IsSystemColour(Colour c) { return (c & 0x80000000u) != 0; }

// Exact, case-sensitive match; false for an unknown name (callers then leave their value alone).
bool ColourByName(const std::string& name, Colour& value);

}  // namespace klr
