// The texts of refused and limited input: each names what was typed, why it was not stored as
// typed and what the cell takes. The wording lives in the overlay ("GI_AppNote_" entries).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace klr {

// Line 0 of the overlay entry with %1, %2, ... replaced by the arguments in order; the
// arguments alone when the overlay lacks the entry.
std::string NoteText(const char* entry, std::initializer_list<std::string> args);

// "0 to 60", "0 to 30 in steps of 3"; values in 1/divisor units are shown with decimals.
std::string RangeText(std::int64_t min, std::int64_t max, std::int64_t step = 1, int divisor = 1);

// A value in 1/divisor units as the user types it: "25", "2.5", "0.05".
std::string UnitText(std::int64_t value, int divisor);

// The typed text as quoted in a note: blanks at both ends removed, at most 24 characters.
std::string Quoted(const std::string& typed);

}  // namespace klr
