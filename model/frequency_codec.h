// FrequencyCodec: the receive or transmit frequency of a channel or block record.
#pragma once

#include "model/cell_call.h"
#include "model/list_record.h"

namespace klr {

bool FrequencyCodec(CellCall& c, ListRecord& record, bool transmit);

}  // namespace klr
