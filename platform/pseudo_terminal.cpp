// Pseudo-terminal pair.
#include "platform/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace klr {

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open() {
    // Closing first lets a second Open release the previous pair instead of leaking its
    // descriptors, and clears the old slave path.
    Close();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // The three setup calls share one message; errno comes from whichever call failed, and Close
    // resets both descriptors to -1.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error_ = std::string("Cannot create a pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    char name[128];
    // The slave's name is written into the local 128-byte buffer and copied into slavePath_ only
    // on success.
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        error_ = std::string("Cannot name the pseudo-terminal: ") + std::strerror(errno);
        Close();
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave_ < 0) {
        error_ = std::string("Cannot open ") + name + ": " + std::strerror(errno);
        Close();
        return false;
    }
    // Both ends are made raw at 9600 so no line discipline alters the bytes; an end whose settings
    // cannot be read is left as it was.
    for (int fd : {master_, slave_}) {
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::cfsetispeed(&t, B9600);
            ::cfsetospeed(&t, B9600);
            ::tcsetattr(fd, TCSANOW, &t);
        }
    }
    return true;
}

void PseudoTerminal::Close() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
    slavePath_.clear();
}

// Gives 0 for a closed slave, for unreadable settings, or for any speed outside the eight listed
// here.
unsigned PseudoTerminal::SlaveBaud() const {
    termios t{};
    if (slave_ < 0 || ::tcgetattr(slave_, &t) != 0) return 0;
    switch (::cfgetospeed(&t)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

}  // namespace klr
