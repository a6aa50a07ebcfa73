// The adjust utility's port over termios: DTR and RTS on, 8N1, 9600 or 38400 baud.
#include "adjust/com_form.h"

#include "platform/port_map.h"
#include "platform/serial_drain.h"

namespace klr {

frmCom::frmCom(std::unique_ptr<SerialPort> port)
    : port_(port ? std::move(port) : std::make_unique<SerialPort>()), sleep_(SleepMs) {}

void frmCom::Drain() {
    if (!written_ || !port_->IsOpen()) return;
    written_ = false;
    DrainBounded(*port_, static_cast<unsigned>(baud_), sleep_);
}

bool frmCom::Apply() {
    SerialConfig config;
    config.baud = static_cast<unsigned>(baud_);
    config.rts = true;
    config.dtr = true;  // the cable draws its power from the control lines
    if (!port_->Configure(config)) return false;
    port_->SetModemLines(true, true);
    return true;
}

void frmCom::SetBaud(int baud) {
    Drain();  // at the old speed: the bytes in flight go out at it
    baud_ = baud;
    if (port_->IsOpen()) Apply();
}

// The cable chosen for a port in the cloning program serves here too.
std::string frmCom::DevicePath() const {
    return SerialDeviceForPort(PortNo, [](int port) { return MappedPortDevice({}, port); });
}

void frmCom::comOpen(bool open) {
    if (!open) {
        Drain();
        port_->Close();
        return;
    }
    if (port_->IsOpen()) return;
    const std::string path = DevicePath();
    if (!port_->Open(path) || !Apply()) {
        openError_ =
            port_->LastError().empty() ? "The device " + path + " cannot be opened." : port_->LastError();
        port_->Close();
        errCannotOpen = true;
        return;
    }
    openError_.clear();
    written_ = false;
    port_->Purge();
}

void frmCom::LineLost(const std::string& cause) {
    openError_ = cause.empty() ? "The line to " + port_->Path() + " was lost." : cause;
    errCannotOpen = true;
    port_->Close();
}

int frmCom::InBufferCount() {
    if (!port_->IsOpen()) return 0;
    int waiting = port_->InQueue();
    // A hang-up with nothing waiting must be noticed here, or nothing would ever read it.
    if (waiting == 0) {
        if (std::string lost = port_->LineLost(); !lost.empty()) LineLost(lost);
        return 0;
    }
    if (waiting > kReceiveBuffer) {
        errOverflow = true;
        port_->Close();
        return 0;
    }
    return waiting;
}

std::vector<std::uint8_t> frmCom::ReadAll() {
    std::vector<std::uint8_t> all;
    std::uint8_t chunk[1024];
    while (port_->IsOpen()) {
        int n = port_->Read(chunk, sizeof chunk);
        if (n < 0) {
            LineLost(port_->LastError());
            break;
        }
        if (n == 0) break;
        all.insert(all.end(), chunk, chunk + n);
        if (static_cast<int>(all.size()) > kReceiveBuffer) {
            errOverflow = true;
            port_->Close();
            break;
        }
    }
    return all;
}

bool frmCom::Output(const std::vector<std::uint8_t>& bytes) {
    if (!port_->IsOpen()) return false;
    int n = static_cast<int>(bytes.size());
    const int taken = port_->Write(bytes.data(), n, 1000);
    written_ = written_ || taken > 0;
    if (taken == n) return true;
    if (std::string lost = port_->LineLost(); !lost.empty()) LineLost(lost);
    return false;
}

int frmCom::OutBufferFree() {
    if (!port_->IsOpen()) return 0;
    int free = kTransmitBuffer - port_->OutQueue();
    return free > 0 ? free : 0;
}

}  // namespace klr
