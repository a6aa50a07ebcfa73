// ToneCodec: the CTCSS tone of a channel side, picked from a list or typed by name.
#pragma once

#include <string>
#include <vector>

#include "model/cell_call.h"
#include "model/list_record.h"

namespace klr {

constexpr int kNoTone = 52;

// The tone names of "GI_AppItem_Ctcss", in index order over all its lines.
std::vector<std::string> CtcssToneNames();
// The index of the tone a typed text names: trimmed, upper-cased and compared with the start of
// every name at least as long; one match, or several with a text longer than one character,
// gives the first. -1 when the text names no tone.
int MatchToneName(const std::vector<std::string>& names, const std::string& text);

bool ToneCodec(CellCall& c, ListRecord& record, bool transmit);

}  // namespace klr
