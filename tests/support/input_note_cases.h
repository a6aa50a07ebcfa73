// Typed input per cell family with what the cell handler must do with it: refuse it (saying
// why), store a neighbouring value (saying which) or store it as typed. The cell handler's tests
// and the command line's tests run the same table.
#pragma once

#include <cstdint>
#include <vector>

namespace klr::test {

enum class Outcome { Stored, Limited, Refused };

struct InputNoteCase {
    const char* cell;  // as klr52m-cli names it
    std::uint32_t category;
    int id;
    int index;
    const char* typed;
    Outcome outcome;
    const char* shown;  // the cell's text afterwards (blanks trimmed); unused when refused
    const char* says;   // part of the note (none when stored as typed)
};

const std::vector<InputNoteCase>& InputNoteCases();

}  // namespace klr::test
