// How many entries each list of the image holds: the one table the cell handler, the sheet
// loader, the list layouts and the command line ask before an index reaches an image address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sheets/cell_names.h"

namespace klr {

// Entries of the list of a category; 0 for categories that are no list.
constexpr int ListEntries(std::uint32_t category) {
    switch (category) {
    case CT_CRange_I:
    case CT_CRange_G: return 6;
    case CT_5Digit: return 40;
    case CT_SelGrp: return 16;
    case CT_DirM: return 24;
    case CT_StCall: return 32;
    case CT_Groups: return 16;
    case CT_HuntCh: return 40;
    case CT_PrefNdd: return 4;
    case CT_Aad: return 100;
    case CT_BlockFreq: return 40;
    case CT_Conv: return 32;
    case CT_Scrm: return 5;
    case CT_Dtmf: return 4;
    case CT_CEdit: return 16;
    default: return 0;
    }
}

// The key assignments, one list per mode, addressed by cell id alone.
constexpr int kKeyAssignments = 8;

struct ListBound {
    std::string name;  // the category's name, or the cell's for lists without one
    int entries = 0;
};

// The list whose length the cell's index breaks (its category's, or the one its id addresses
// whatever category it is asked in); none when the index fits every list the cell touches.
std::optional<ListBound> BrokenListBound(std::uint32_t category, std::int32_t id, int index);

// The category of the list a cell's id addresses, CT_Null when the id has no list of a category.
std::uint32_t ListCategoryOfCell(std::int32_t id);

}  // namespace klr
