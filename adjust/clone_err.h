// The adjust link's error report: one text per failure, first matching condition wins.
#pragma once

#include <string>

#include "adjust/hcf3_drv.h"
#include "adjust/hcf3_sequence.h"

namespace klr {

inline constexpr const char* kAdjustAppTitle = "KL-R52M(MPT)ADJ Rev.1.0";

struct CloneErrState {
    bool errCannotOpen = false;
    bool errOverflow = false;
    int portNo = 1;
    HcfDrvError driver = HcfDrvError::None;
    HcfSeqError sequence = HcfSeqError::None;
    // Added below the report when the port could not be opened or was lost (for example a
    // permission hint or a hang-up).
    std::string openProblem;
    // Named below a "Cannot Clone." report, which otherwise says nothing of the port.
    std::string device;
};

// The report's text, lines ended by CR LF.
std::string CloneErrText(const CloneErrState& state);

// Shows the report (critical icon, the program's caption) through the UI services.
void MsgBoxCloneErr(const CloneErrState& state);

// A message text's "\n" (backslash, n) shown as a line break.
std::string ExpandLineBreaks(const std::string& text);

}  // namespace klr
