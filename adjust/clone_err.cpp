// Texts of the adjust link's error report.
#include "adjust/clone_err.h"

#include <initializer_list>

#include "platform/ui_services.h"

namespace klr {

namespace {

// Every line, the last included, ends with CR LF, and an empty string gives a blank line.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The first line is followed by a blank line and the three port checks.
std::string WithPortChecks(const std::string& first) {
    return Lines({first, "", "Check the following:", "- The COM port settings.",
                  "- Cloning cable connections.", "- Transceiver power is ON."});
}

// The catch-all report, with the device and the cause when they are known.
std::string CannotClone(const CloneErrState& s) {
    // The device is added only when the port could name one, and the open problem only when it is
    // known.
    std::string text = WithPortChecks("Cannot Clone.");
    if (!s.device.empty()) text += "\r\nCOM" + std::to_string(s.portNo) + " is " + s.device + ".\r\n";
    if (!s.openProblem.empty()) text += s.openProblem + "\r\n";
    return text;
}

}  // namespace

// The tests run in a fixed order (cannot open, overflow, driver error, sequence error) and the
// first match decides the text.
std::string CloneErrText(const CloneErrState& s) {
    if (s.errCannotOpen) {
        std::string text = WithPortChecks("Cannot access COM" + std::to_string(s.portNo) + ".");
        // An open failure adds its cause below the checks when one is known.
        return s.openProblem.empty() ? text : text + "\r\n" + s.openProblem + "\r\n";
    }
    if (s.errOverflow) return WithPortChecks("COM buffer overflow.");
    switch (s.driver) {
    case HcfDrvError::None: break;
    // This text names no port number, unlike the cannot-open report above.
    case HcfDrvError::NoEcho: return WithPortChecks("Cannot access COM port");
    case HcfDrvError::NoAnswer: return WithPortChecks("No answer from transceiver.");
    case HcfDrvError::IllegalData: return WithPortChecks("Illegal data.");
    case HcfDrvError::DataCounter: return WithPortChecks("Data counter error.");
    case HcfDrvError::DataOverflow: return WithPortChecks("Data overflow.");
    // Both write failures share a checklist without the port-settings line.
    case HcfDrvError::Reserved:
    case HcfDrvError::WriteRefused:
        return Lines({"Cannot write cloning data.", "",
                      "Check the following:", "- Cloning cable connections.", "- Transceiver power is ON."});
    // Driver errors not listed here fall back to the catch-all report.
    default: return CannotClone(s);
    }
    switch (s.sequence) {
    // When neither the driver nor the sequencer recorded an error, the report still has a text:
    // "Communication failed."
    case HcfSeqError::None:
        return Lines({"Communication failed.", "", "Check the following:", "- Cloning cable connections.",
                      "- Transceiver power is ON."});
    // The version mismatch gets no checklist.
    case HcfSeqError::Version: return Lines({"Version number does not match", "for this transceiver."});
    case HcfSeqError::Incompatible:
        return Lines({"Connected transceiver is not compatible model.", "", "Check the following:",
                      "- Appropriate cloning software for the transceiver is being used.",
                      "- The revision number of the transceiver."});
    default: return CannotClone(s);
    }
}

void MsgBoxCloneErr(const CloneErrState& state) {
    // The text already ends lines with CR LF; the expansion only turns literal backslash-n pairs
    // into line breaks as well.
    Ui().MessageBox(kAdjustAppTitle, ExpandLineBreaks(CloneErrText(state)), MsgIcon::Error, MsgButtons::Ok);
}

std::string ExpandLineBreaks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash followed by n becomes CR LF and both characters are skipped, so "a\nb"
        // written with a real backslash becomes "a", CR LF, "b"; a lone trailing backslash is
        // copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace klr
