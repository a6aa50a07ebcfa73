// The emulated radio's end of the cable: a pseudo-terminal with the radio's own line speed,
// optional pacing at that speed in both directions, and an optional echo (a one-wire cable).
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/pseudo_terminal.h"

namespace klr::sim {

class SimLine {
public:
    using Clock = std::chrono::steady_clock;

    bool Open();
    const std::string& SlavePath() const { return pty_.SlavePath(); }
    const std::string& LastError() const { return pty_.LastError(); }
    void SetPaced(bool on) { paced_ = on; }
    void SetEcho(bool on) { echo_ = on; }

    // The radio's own speed; the program's port must match it for answers to be understood.
    unsigned Baud() const { return baud_; }
    void SetBaud(unsigned baud) { baud_ = baud; }
    // The speed the program's port is set to right now, as the pseudo-terminal shows it.
    unsigned ProgramBaud() const { return pty_.SlaveBaud(); }

    // Moves bytes: reads what the program sent (stopping it while the line would still be busy
    // with earlier bytes), and writes queued answer bytes when the line lets them through.
    // Returns false once the far side is gone for good.
    bool Pump(int waitMs);
    // Bytes that have crossed the line to the radio by now.
    bool NextByte(std::uint8_t& b);
    void Send(const std::string& bytes);
    // Bytes queued that have not yet gone onto the line.
    std::size_t Queued() const { return out_.size(); }
    // The cable is pulled: the pseudo-terminal goes away.
    void HangUp();

private:
    std::chrono::nanoseconds ByteTime() const;

    PseudoTerminal pty_;
    bool paced_ = false;
    bool echo_ = false;
    bool stopped_ = false;
    unsigned baud_ = 9600;
    struct Arrival {
        std::uint8_t byte;
        Clock::time_point at;
    };
    std::deque<Arrival> in_;
    // When the front byte has crossed the line: fixed only once it is the front byte, so a
    // speed change made by the frame before it applies to it.
    bool frontTimed_ = false;
    Clock::time_point frontDone_{};
    Clock::time_point inFree_{};  // when the line is free for the next incoming byte
    std::string out_;
    Clock::time_point outFree_{};  // when the line is free for the next outgoing byte
};

}  // namespace klr::sim
