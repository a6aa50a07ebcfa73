// The alignment file: every stored adjustment value of one radio with the radio's identity and
// the date, as an INI text a technician can read:
//
//   [Alignment]
//   Model=2457          model word of the radio the values came from
//   SubWord=0100        its sub-word
//   Date=2026-12-13 05:10:00
//   [Values]
//   PowerHi=64          one key per stored value (see StoredValues()), decimal
//   BpfT1=-12           filter points are signed
#pragma once

#include <string>

#include "adjust/stored_values.h"

namespace klr {

struct AlignmentFile {
    std::string model;
    std::string subWord;
    std::string date;
    ValueSnapshot values;  // one per entry of StoredValues()
};

// False with a message naming the file and the cause.
bool SaveAlignment(const std::string& path, const AlignmentFile& file, std::string& error);
bool LoadAlignment(const std::string& path, AlignmentFile& file, std::string& error);

}  // namespace klr
