// The numbering codecs: prefixes, fleet numbers, members and dialled numbers in either scheme,
// and the short codes of the 5-digit list.
#pragma once

#include "model/cell_call.h"

namespace klr {

// Space and Backspace act as Enter; Enter, a digit or one of `extra` open the editor.
void NumberKeys(CellCall& c, const std::string& text, const char* extra = ".");

bool PrefixCodec(CellCall& c, int address);
// `oldBase` receives the base ident before a change (for moving the fleet's idents).
bool FleetNumberCodec(CellCall& c, int address, int* oldBase = nullptr);
bool MemberCodec(CellCall& c, int address, int kind);
// The kind lives in a 2-bit field at bit `kindShift` of byte `kindAddress`.
bool MemberEitherCodec(CellCall& c, int address, int kindAddress, int kindShift);
bool DefaultFleetCodec(CellCall& c, int address, int kind);
bool CpsNumberCodec(CellCall& c, int address, int kind, bool special, bool emptyAllowed);
bool CpsFullNumberCodec(CellCall& c, int address);
bool ShortCodeCodec(CellCall& c, int address, bool hidden);

}  // namespace klr
