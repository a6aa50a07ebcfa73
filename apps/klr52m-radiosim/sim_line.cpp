// The emulated radio's line.
#include "apps/klr52m-radiosim/sim_line.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace klr::sim {

namespace {
// How much the sender may have handed over beyond what has crossed the line before it is held
// back, and when it may go on: about what a real port's 1024-byte transmit buffer holds at
// 38400 baud, so a program kept off the processor for a while does not leave the line idle.
constexpr auto kMaxLead = std::chrono::milliseconds(300);
constexpr auto kResumeLead = std::chrono::milliseconds(200);
}  // namespace

bool SimLine::Open() { return pty_.Open(); }

std::chrono::nanoseconds SimLine::ByteTime() const {
    // Start bit, 8 data bits, stop bit.
    return std::chrono::nanoseconds(10'000'000'000LL / std::max(baud_, 1u));
}

void SimLine::Send(const std::string& bytes) {
    if (out_.empty()) outFree_ = std::max(outFree_, Clock::now());
    out_ += bytes;
}

bool SimLine::NextByte(std::uint8_t& b) {
    if (in_.empty()) return false;
    if (paced_) {
        if (!frontTimed_) {
            inFree_ = std::max(inFree_, in_.front().at) + ByteTime();
            frontDone_ = inFree_;
            frontTimed_ = true;
        }
        if (frontDone_ > Clock::now()) return false;
        frontTimed_ = false;
    }
    b = in_.front().byte;
    in_.pop_front();
    return true;
}

void SimLine::HangUp() { pty_.Close(); }

bool SimLine::Pump(int waitMs) {
    if (pty_.Master() < 0) return false;
    // Paced bytes are due at most a millisecond apart; unpaced ones as soon as the line takes them.
    short events = POLLIN;
    if (!out_.empty() && !paced_) events |= POLLOUT;
    pollfd p{pty_.Master(), events, 0};
    ::poll(&p, 1, out_.empty() && in_.empty() ? waitMs : paced_ ? 1 : 0);

    auto now = Clock::now();
    std::uint8_t buf[4096];
    // One read a turn: a fast writer must not keep the radio reading past its flow control.
    ssize_t n = ::read(pty_.Master(), buf, sizeof buf);
    if (n > 0) {
        if (echo_) out_.append(reinterpret_cast<char*>(buf), static_cast<std::size_t>(n));
        for (ssize_t i = 0; i < n; ++i) in_.push_back({buf[i], now});
    }
    if (paced_) {
        // The program writes into a deep kernel buffer; holding its output back keeps it no
        // further ahead of the line than a real port's transmit buffer would.
        auto lead =
            std::max(inFree_ - now, Clock::duration::zero()) + ByteTime() * static_cast<long>(in_.size());
        if (!stopped_ && lead > kMaxLead) {
            ::tcflow(pty_.Slave(), TCOOFF);
            stopped_ = true;
        } else if (stopped_ && lead < kResumeLead) {
            ::tcflow(pty_.Slave(), TCOON);
            stopped_ = false;
        }
    }

    if (!out_.empty()) {
        std::size_t allowed = out_.size();
        if (paced_) {
            allowed = 0;
            auto slot = outFree_;
            while (allowed < out_.size() && slot <= now) {
                slot += ByteTime();
                ++allowed;
            }
        }
        if (allowed > 0) {
            ssize_t put = ::write(pty_.Master(), out_.data(), allowed);
            if (put > 0) {
                out_.erase(0, static_cast<std::size_t>(put));
                outFree_ += ByteTime() * put;
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            }
        }
        if (!paced_ && out_.empty()) outFree_ = now;
    }
    return true;
}

}  // namespace klr::sim
