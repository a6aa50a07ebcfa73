// The adjust utility's start before its window: one instance per user, and the settings of
// earlier versions taken over.
#pragma once

#include <string>

#include "platform/instance_lock.h"

namespace klr {

// True when this start may go on: the lock is held, or it could not be tried at all (the cause
// is then told, and the start goes on rather than refusing for an unusable folder). False when
// another instance holds it: the refusal is told (error icon, the program's caption) and the
// caller ends without touching the settings.
bool AdjustFirstInstance(const InstanceLock& lock);

// Takes over the Profile.INI beside the program into settingsFile once; a failure is told,
// naming the files and the cause, and the start goes on with the defaults.
void AdoptOldSettings(const std::string& programFolder, const std::string& settingsFile);

}  // namespace klr
