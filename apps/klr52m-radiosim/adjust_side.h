// The emulated radio as the adjust utility meets it: the speed change and the E8 adjustments
// (stored in the image), readings from a table a test can set, and the adjust utility's clone
// write whose end frame carries no count. Identify and clone read are the clone side's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/klr52m-radiosim/clone_side.h"
#include "apps/klr52m-radiosim/frame_handler.h"
#include "image/eeprom.h"

namespace klr::sim {

struct AdjustSimOptions {
    bool enabled = false;
    std::array<int, 256> readings;               // E8 sub-command 03: value per channel byte
    std::array<std::optional<int>, 4> bpfPeaks;  // best value of band-pass filter points T1..T4

    AdjustSimOptions();
    // "CH=V" (decimal or 0x hex, both 0..255); false when malformed.
    bool ParseReading(const std::string& text);
    // "Tn=V" with n 1..4 and V -128..127; false when malformed.
    bool ParseBpfPeak(const std::string& text);
};

class AdjustSide : public FrameHandler {
public:
    AdjustSide(cmcEeprom& image, CloneSide& clone, const AdjustSimOptions& options, bool verbose);
    bool Handle(const cmcBuff& frame, SimLine& line) override;

    // The signal detector (channel 4) peaks where every tuned filter point sits at its best
    // value and falls off with the distance; other channels read from the table.
    int Reading(int channel) const;

private:
    void Log(const std::string& text) const;

    cmcEeprom& image_;
    CloneSide& clone_;
    AdjustSimOptions options_;
    bool verbose_;
    bool writing_ = false;
    int framesIn_ = 0;
};

}  // namespace klr::sim
