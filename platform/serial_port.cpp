// Serial port over termios.
#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ms_tick.h"
#include "platform/port_diagnosis.h"
#include "platform/serial_trace.h"

namespace klr {

namespace {

// Only these eight rates are mapped; any other gives B0, which IsSupportedBaud and Configure treat
// as unsupported.
speed_t SpeedCode(unsigned baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

std::string OpenAdvice(const std::string& path, int err) {
    return DescribeOpenFailure(ExamineOpenFailure(path, err), CurrentPortVoice());
}

}  // namespace

bool IsSupportedBaud(unsigned baud) { return SpeedCode(baud) != B0; }

SerialPort::~SerialPort() { Close(); }

// Builds messages such as "Cannot purge <path>: <reason>." and always returns false, so callers
// can return its result.
bool SerialPort::Fail(const std::string& what, int err) {
    error_ = what + " " + path_ + ": " + std::strerror(err) + ".";
    return false;
}

bool SerialPort::Open(const std::string& path) {
    error_.clear();
    // A second Open is refused, leaving the open descriptor and path_ as they are.
    if (fd_ >= 0) {
        error_ = "The port is already open.";
        return false;
    }
    // path_ is set before opening so that Fail and LineLost messages name the device; it stays set
    // even when the open fails.
    path_ = path;
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK keeps both
    // the open and later reads from waiting.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before the trace call, which could change it.
        int err = errno;
        if (trace_) trace_->Event("open failed " + path + ": " + std::strerror(err));
        error_ = OpenAdvice(path, err);
        return false;
    }
    // TIOCEXCL keeps other openers out (root excepted); the lock also keeps our own programs
    // apart when they run as root.
    if (!::isatty(fd)) {
        ::close(fd);
        // A device that is not a terminal is reported as ENOTTY.
        error_ = OpenAdvice(path, ENOTTY);
        return false;
    }
    // Each check that fails closes the descriptor before returning, so a failed Open leaves
    // nothing open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        error_ = OpenAdvice(path, err);
        return false;
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        int err = errno;
        ::close(fd);
        error_ = OpenAdvice(path, err);
        return false;
    }
    // The line settings are given back as they were found when the port closes.
    haveOriginal_ = ::tcgetattr(fd, &original_) == 0;
    // fd_ is set only after every check passes, so IsOpen stays false on any failure.
    fd_ = fd;
    // A fresh open may report a hang-up to the trace again.
    hangUpTraced_ = false;
    if (trace_) trace_->Opened(path);
    return true;
}

void SerialPort::Close() {
    if (fd_ < 0) return;
    // The found settings are restored before exclusivity and the lock are released and the
    // descriptor is closed.
    if (haveOriginal_) ::tcsetattr(fd_, TCSANOW, &original_);
    ::ioctl(fd_, TIOCNXCL);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // With fd_ at -1, a repeat Close returns at once.
    fd_ = -1;
    if (trace_) trace_->Closed();
}

bool SerialPort::Configure(const SerialConfig& config) {
    if (fd_ < 0) return false;
    // An unsupported speed is rejected before any setting is touched.
    speed_t speed = SpeedCode(config.baud);
    if (speed == B0) {
        error_ = "The line speed " + std::to_string(config.baud) + " is not supported.";
        return false;
    }
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return Fail("Cannot read the line settings of", errno);
    ::cfmakeraw(&t);
    // Software flow control and parity marking are cleared; input parity checking comes back only
    // when requested.
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | PARMRK | IGNPAR);
    if (config.parityCheck) t.c_iflag |= INPCK;
    // Hardware flow control is turned off along with the size, parity and stop-bit fields, which
    // are then set afresh.
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // Data bits are clamped to 5..8: 4 gives 5 and 9 gives 8.
    int bits = config.dataBits < 5 ? 5 : config.dataBits > 8 ? 8 : config.dataBits;
    t.c_cflag |= bits == 5 ? CS5 : bits == 6 ? CS6 : bits == 7 ? CS7 : CS8;
    // termios has no one and a half stop bits; two is the nearest a receiver tolerates.
    if (config.stopBits != StopBits::One) t.c_cflag |= CSTOPB;
    // CLOCAL ignores the modem status lines and CREAD enables the receiver.
    t.c_cflag |= CLOCAL | CREAD;
    // VMIN and VTIME at 0 make read return at once with whatever has arrived, possibly nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return Fail("Cannot apply the line settings of", errno);
    if (trace_) trace_->Speed(config.baud, bits, config.stopBits != StopBits::One);
    // Configure succeeds only if the modem lines can be set as well.
    return SetModemLines(config.rts, config.dtr);
}

bool SerialPort::SetModemLines(bool rts, bool dtr) {
    if (fd_ < 0) return false;
    // Each line goes into exactly one mask: rts true and dtr false give on = RTS and off = DTR, so
    // RTS is raised and DTR lowered.
    int on = (rts ? TIOCM_RTS : 0) | (dtr ? TIOCM_DTR : 0);
    int off = (rts ? 0 : TIOCM_RTS) | (dtr ? 0 : TIOCM_DTR);
    for (auto [request, bits] : {std::pair{TIOCMBIS, on}, std::pair{TIOCMBIC, off}}) {
        // An empty mask needs no ioctl.
        if (bits == 0) continue;
        // ENOTTY and EINVAL, the answers of a device without modem lines, count as success.
        if (::ioctl(fd_, request, &bits) != 0 && errno != ENOTTY && errno != EINVAL) {
            return Fail("Cannot set the modem lines of", errno);
        }
    }
    return true;
}

bool SerialPort::Purge() {
    if (fd_ < 0) return false;
    // Output is flushed only when some is waiting: on a pseudo-terminal (which never reports
    // any) the flush would reach into the far side's input and drop bytes already sent.
    int queue = (OutQueue() > 0) ? TCIOFLUSH : TCIFLUSH;
    if (::tcflush(fd_, queue) != 0) return Fail("Cannot purge", errno);
    if (trace_) trace_->Purged();
    return true;
}

int SerialPort::Read(std::uint8_t* data, int max) {
    // Nothing is read while closed or for a non-positive max.
    if (fd_ < 0 || max <= 0) return 0;
    ssize_t got = ::read(fd_, data, static_cast<size_t>(max));
    if (got > 0) {
        if (trace_) trace_->Received(data, static_cast<int>(got));
        return static_cast<int>(got);
    }
    // EAGAIN (nothing waiting) and EINTR both count as no data.
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    // The read error is kept before LineLost's poll can overwrite errno.
    const int err = got < 0 ? errno : 0;
    // A raw tty reads 0 both when idle and when the far end hung up; only poll tells.
    if (std::string lost = LineLost(); !lost.empty()) {
        // The hang-up is traced once per open, although every later read reports it.
        if (trace_ && !hangUpTraced_) trace_->Event("hang-up");
        hangUpTraced_ = true;
        error_ = lost;
        return -1;
    }
    if (err != 0) {
        Fail("Cannot read from", err);
        return -1;
    }
    return 0;
}

std::string SerialPort::LineLost() const {
    if (fd_ < 0) return {};
    pollfd p{fd_, POLLIN, 0};
    // A zero timeout keeps poll from waiting; no event means the line is usable.
    if (::poll(&p, 1, 0) <= 0) return {};
    // The checks run in order, so a descriptor that is no longer valid is reported before a
    // hang-up or a line error.
    if (p.revents & POLLNVAL) return path_ + " is no longer open.";
    if (p.revents & POLLHUP)
        return path_ + " hung up: the cable was pulled, the adapter removed or the radio switched off.";
    if (p.revents & POLLERR) return path_ + " reported a line error: the adapter may have been removed.";
    return {};
}

int SerialPort::Write(const std::uint8_t* data, int n, int timeoutMs) {
    if (fd_ < 0) return 0;
    int done = 0;
    // TickMs values are subtracted unsigned, so the elapsed time stays right across a counter
    // wrap.
    std::uint32_t start = TickMs();
    while (done < n) {
        ssize_t put = ::write(fd_, data + done, static_cast<size_t>(n - done));
        // Partial writes continue with the remainder until all n bytes are taken.
        if (put > 0) {
            if (trace_) trace_->Sent(data + done, static_cast<int>(put));
            done += static_cast<int>(put);
            continue;
        }
        // Any other write error ends the loop, and the count taken so far is returned.
        if (put < 0 && errno != EAGAIN && errno != EINTR) break;
        bool blocked = put == 0 || errno == EAGAIN;
        // The poll waits only for the rest of the budget: with a 100 ms timeout and 30 ms gone, it
        // waits at most 70 ms.
        int left = timeoutMs - static_cast<int>(TickMs() - start);
        if (left <= 0) break;
        pollfd p{fd_, POLLOUT, 0};
        std::uint32_t before = TickMs();
        // An interrupted poll goes round the loop again and rechecks the time left.
        if (::poll(&p, 1, left) < 0 && errno != EINTR) break;
        // An error, hang-up or invalid descriptor ends the write at once.
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
        // Some devices poll writable yet refuse the bytes; do not spin on them.
        if (blocked && TickMs() == before) ::usleep(1000);
    }
    // The result may be less than n when the time ran out or the line failed.
    return done;
}

int SerialPort::InQueue() const {
    int n = 0;
    // A failed ioctl reads as an empty queue.
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n;
}

int SerialPort::OutQueue() const {
    int n = 0;
    // TIOCOUTQ counts bytes still queued for sending; Purge and DrainBounded decide from this
    // count.
    if (fd_ < 0 || ::ioctl(fd_, TIOCOUTQ, &n) != 0) return 0;
    return n;
}

std::string SerialDeviceForPort(int port, const PortOverride& override) {
    // A non-empty override wins; an empty one falls through to the environment.
    if (override) {
        std::string path = override(port);
        if (!path.empty()) return path;
    }
    std::string name = "KLR52M_COM" + std::to_string(port);
    // An environment variable that is set but empty is ignored.
    if (const char* env = std::getenv(name.c_str()); env && *env) return env;
    // Port n maps to /dev/ttyUSB<n-1>, so port 3 gives /dev/ttyUSB2; port 0 or below gives
    // /dev/ttyUSB0.
    return "/dev/ttyUSB" + std::to_string(port > 0 ? port - 1 : 0);
}

}  // namespace klr
