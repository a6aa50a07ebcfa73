// Start-up order, heartbeat and settings of the adjust utility.
#include "adjust/adjust_app.h"

#include "platform/ui_services.h"

namespace klr {

namespace {
constexpr const char* kSection = "OPTION";
constexpr const char* kKeyPort = "ComPort";
constexpr const char* kKeyRelease = "ComAutoRelease";
// Auto-release is taken in seconds and kept in milliseconds in seq.comHoldReload, so the upper
// limit of 3600 seconds is stored as 3600000; any value outside 0..3600 falls back to 0.
constexpr int kMaxAutoRelease = 3600;
}  // namespace

// Members are built in their declaration order in the header (port, radio, drv, seq, console, op,
// profile, changeLog), so radio already exists when drv, seq, console and op are handed references
// to it.
AdjustApp::AdjustApp(AdjustPort& p, const std::string& profileFolder, const std::string& logFolder)
    : port(p),
      drv(radio, p),
      seq(radio, p, drv),
      console(radio.eep, seq),
      op(radio, drv, seq, console),
      changeLog(logFolder) {
    // The lambda captures this, so every value op sends is logged under the radio's names as they
    // are at send time, not at construction; the callback must not outlive this object.
    op.ValueSent = [this](const ValueChange& change) {
        changeLog.Add(change, radio.radioNameM + "/" + radio.radionameS, std::time(nullptr));
    };
    radio.radioNameM = "2457";
    radio.radionameS = "0100";
    radio.cloneWriteAdrList_Clear();
    // The write list covers addresses 0 to 8191, the whole of the 8192-byte image a clsCmcEeprom
    // starts with.
    radio.cloneWriteAdrList_Add(0, 8191);
    // Port 1 at 9600 baud, with driver and sequencer reset, is the state before the saved settings
    // are applied; LoadSettings may then change the port number.
    port.PortNo = 1;
    port.Reset();
    drv.Reset();
    seq.easyReset(1);
    // The profile path must be set before LoadSettings reads from it.
    profile.SetCurrentPath(profileFolder);
    LoadSettings();
}

void AdjustApp::LoadSettings() {
    profile.Section = kSection;
    int portNo = 1, release = 0;
    // A missing key leaves the defaults 1 and 0; the setters below still range-check whatever was
    // read.
    profile.loadData(kKeyPort, portNo, 1);
    profile.loadData(kKeyRelease, release, 0);
    SetComPort(portNo);
    SetAutoRelease(release);
}

void AdjustApp::SaveSettings() {
    profile.Section = kSection;
    // The old file stays whole on a failure; the technician is told which file and why.
    if (!profile.saveData(kKeyPort, ComPort()) || !profile.saveData(kKeyRelease, AutoReleaseSeconds())) {
        // The profile's LastError names the file and the cause.
        Ui().MessageBox(kAdjustAppTitle, "The settings could not be saved.\n\n" + profile.LastError(),
                        MsgIcon::Warning, MsgButtons::Ok);
    }
}

void AdjustApp::SetComPort(int portNo) {
    // A number outside 1..10 falls back to 1, so a saved 12 becomes COM1.
    if (portNo < imdMinComPortNum || portNo > imdmaxComPortNum) portNo = imdMinComPortNum;
    // An open port on a different number is closed only while no operation runs, so the next open
    // uses the new number; during an operation the port stays as it is.
    if (portNo != port.PortNo && port.IsOpen() && !seq.OpRunning()) port.comOpen(false);
    op.RigOpFunc_SetComPortNo(portNo);
}

void AdjustApp::SetAutoRelease(int seconds) {
    if (seconds < 0 || seconds > kMaxAutoRelease) seconds = 0;
    seq.comHoldReload = seconds * 1000;
}

bool AdjustApp::AnyError() const {
    return drv.nowError() != HcfDrvError::None || seq.error != HcfSeqError::None || port.errCannotOpen ||
           port.errOverflow;
}

void AdjustApp::timSolid_Timer() {
    // Bytes reach the driver before its task runs, and seq and op run only while nothing has
    // failed, so a failure on this tick stops the later stages and is reported once at the end.
    if (port.IsOpen() && port.InBufferCount() > 0) drv.read(port.ReadAll());
    drv.task();
    if (!AnyError()) seq.task();
    if (!AnyError()) op.task();
    if (AnyError()) Report();
}

void AdjustApp::Report() {
    CloneErrState state;
    // The state is copied before the port is closed and its flags are cleared below, so the report
    // describes the failure as it was.
    state.errCannotOpen = port.errCannotOpen;
    state.errOverflow = port.errOverflow;
    state.portNo = port.PortNo;
    state.driver = drv.nowError();
    state.sequence = seq.error;
    state.openProblem = port.OpenProblem();
    state.device = port.DeviceName();
    // Close first, so the box does not hold the port while the technician reads it.
    if (port.IsOpen()) port.comOpen(false);
    // The port flags are cleared and the sequencer reset so that they do not raise another report
    // on the next tick.
    port.errCannotOpen = port.errOverflow = false;
    seq.Reset();
    lastReport_ = CloneErrText(state);
    ++reports_;
    MsgBoxCloneErr(state);
    op.KeepValuesAfterLinkError();
}

std::string AdjustApp::PortStatusText() const {
    // The number comes from seq.ComPortNo, so port 3 while open gives "COM3: OPEN".
    return "COM" + std::to_string(ComPort()) + (port.IsOpen() ? ": OPEN" : ": CLOSE");
}

void AdjustApp::Exit() {
    // The port is closed before the settings are written.
    if (port.IsOpen()) port.comOpen(false);
    SaveSettings();
}

}  // namespace klr
