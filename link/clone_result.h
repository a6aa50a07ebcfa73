// The result of one clone operation: its code and what the radio sent.
#pragma once

#include <cstdint>

#include "image/eeprom.h"
#include "link/byte_buffer.h"

namespace klr {

enum class CloneCode : std::uint8_t {
    Success = 0,
    DataAccepted = 1,  // a data frame passed its checks; never a final result
    PortFailed = 2,
    TimeOut = 5,
    IllegalData = 6,
    CounterError = 7,
    ReadIncomplete = 8,
    OutOfRange = 9,
    WriteRefused = 10,
    IdentifyRejected = 11,
    IncompatibleModel = 14,
    SignatureRejected = 15,
    NewerData = 16,
    WriteFailed = 17,
};

enum class CloneKind : std::uint8_t { None = 0, Identify = 1, Read = 2, Write = 3 };

struct cloneResult {
    CloneKind kind = CloneKind::None;
    CloneCode code = CloneCode::PortFailed;
    std::int32_t firstWord = 0;
    std::int32_t secondWord = 0;
    cmcBuff info;      // the identify answer after its two words
    cmcEeprom image;   // read: what arrived; write: what was sent
    cmcBuff received;  // one bit per address that arrived
    // Why the port could not be opened, in words a user can act on (code 2 only).
    std::string portError;
};

// Whether every address of [start, end] is marked in the bitmap.
bool AllReceived(const cmcBuff& received, int start, int end);

}  // namespace klr
