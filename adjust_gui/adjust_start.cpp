// Start-up checks of the adjust utility, told through the UI services.
#include "adjust_gui/adjust_start.h"

#include "adjust/clone_err.h"
#include "adjust/old_profile.h"
#include "platform/ui_services.h"

namespace klr {

bool AdjustFirstInstance(const InstanceLock& lock) {
    const std::string title = kAdjustAppTitle;
    // A lock problem is checked before Held, so a lock that could not be tried lets the start go
    // on with a warning instead of refusing.
    if (!lock.Problem().empty()) {
        Ui().MessageBox(
            title,
            lock.Problem() + "\r\nA second copy of " + title + " started meanwhile would not be noticed.",
            MsgIcon::Warning, MsgButtons::Ok);
        return true;
    }
    if (lock.Held()) return true;
    // Reached only when the lock was tried without a problem and is not held, that is, another
    // instance holds it.
    Ui().MessageBox(title, "Cannot execute " + title + " repeatedly.\r\n" + title + " is already executing.",
                    MsgIcon::Error, MsgButtons::Ok);
    return false;
}

void AdoptOldSettings(const std::string& programFolder, const std::string& settingsFile) {
    std::string error;
    // Success includes the cases where nothing needed copying, so only a failed read or write is
    // told.
    if (AdoptOldProfile(programFolder, settingsFile, error)) return;
    Ui().MessageBox(kAdjustAppTitle, error + "\r\nThe program starts with its default settings.",
                    MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace klr
