// The controller's checks on clone results: is the identified radio one we can program, and is
// the image read from it whole and valid.
#pragma once

#include <array>
#include <cstdint>

#include "link/clone_result.h"
#include "model/app_state.h"

namespace klr {

// On a successful identify: code 11 for a foreign model word or a malformed information block,
// else the block's first 52 bytes become radioInfo, then code 14 unless its byte 35 is 5.
void IdentifyCheck(cloneResult& result, std::array<std::uint8_t, kRadioInfoSize>& radioInfo);

// On a successful read: code 8 unless every address arrived, 15 when the signature is refused
// (maker text included), 16 when the data is newer than this program.
void ReadCheck(cloneResult& result);

}  // namespace klr
