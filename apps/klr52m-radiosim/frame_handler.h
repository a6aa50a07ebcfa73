// One side of the emulated radio's protocol. The radio hands every frame the computer sends to
// its handlers in turn until one takes it.
#pragma once

#include "apps/klr52m-radiosim/sim_line.h"
#include "link/byte_buffer.h"

namespace klr::sim {

class FrameHandler {
public:
    virtual ~FrameHandler() = default;
    // frame: FE, address pair, command, body (FD not included). True when handled.
    virtual bool Handle(const cmcBuff& frame, SimLine& line) = 0;
    // Called on every turn of the radio's loop, for work that continues between frames.
    virtual void Poll(SimLine&) {}
    // True when the handler wants the radio to stop (a fault that pulls the cable).
    virtual bool Finished() const { return false; }
};

}  // namespace klr::sim
