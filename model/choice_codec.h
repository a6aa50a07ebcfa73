// ChoiceCodec and EnableBitCodec: a value picked from an overlay selection list.
#pragma once

#include <string>

#include "model/cell_call.h"

namespace klr {

// Returns true when it wrote a new value.
bool ChoiceCodec(CellCall& c, const std::string& listName, int& value);

constexpr int kEnableBitTable = 222;
bool EnableBitCodec(CellCall& c, int bit);

}  // namespace klr
