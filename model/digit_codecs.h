// Digit-string codecs: DTMF code digits (0-15 with a count) and dialled numbers (filler 15).
#pragma once

#include "model/cell_call.h"

namespace klr {

bool HexDigitsCodec(CellCall& c, int digitAddress, int countAddress, int maxDigits);
bool DialDigitsCodec(CellCall& c, int address, int fieldDigits, int inputLimit, bool starHash);

}  // namespace klr
