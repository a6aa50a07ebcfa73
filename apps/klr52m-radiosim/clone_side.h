// The radio's side of cloning: identify, sending its image (clone read), taking an image
// (clone write) and the speed change, with the faults a test asks for.
#pragma once

#include <functional>
#include <string>

#include "apps/klr52m-radiosim/frame_handler.h"
#include "apps/klr52m-radiosim/sim_options.h"
#include "image/eeprom.h"

namespace klr::sim {

class CloneSide : public FrameHandler {
public:
    // saved: called with the image after a successful write.
    CloneSide(cmcEeprom& image, const CloneFaults& faults, std::function<void()> saved, bool verbose);
    bool Handle(const cmcBuff& frame, SimLine& line) override;
    void Poll(SimLine& line) override;
    bool Finished() const override { return hungUp_; }

private:
    void Answer(SimLine& line, const std::string& bytes);
    void Identify(SimLine& line);
    void StartSending(SimLine& line);
    void TakeData(const cmcBuff& frame);
    void EndOfWrite(const cmcBuff& frame, SimLine& line);
    void Log(const std::string& text) const;

    cmcEeprom& image_;
    CloneFaults faults_;
    std::function<void()> saved_;
    bool verbose_;
    // Clone read in progress: the next frame to queue.
    bool sending_ = false;
    int nextFrame_ = 0;
    // Clone write in progress.
    bool receiving_ = false;
    bool writeOk_ = true;
    int framesIn_ = 0;
    cmcEeprom incoming_;
    bool hungUp_ = false;
};

}  // namespace klr::sim
