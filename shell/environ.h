// indEnviron: the user's settings of the cloning program and the single-instance lock. Only
// the first running instance loads the settings (when created) and writes them (when
// destroyed); later instances leave them alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/recent_files.h"

namespace klr {

class InstanceLock;

constexpr const char* kInstanceLockName = "Zerk KL-R52M(MPT) APP Exclusive Mutex";
constexpr const char* kSettingsKeyPath = "Software\\Zerk\\KL-R52M(MPT)";
constexpr std::int32_t kSettingsMarker = 753951;
constexpr int kRecentCapacity = 10;

class indEnviron {
public:
    // The screen size gives the default window placement. An empty settings path means the
    // per-user settings file.
    indEnviron(const std::string& lockName, const std::string& keyPath, int screenWidth, int screenHeight,
               const std::string& settingsPath = {});
    ~indEnviron();
    indEnviron(const indEnviron&) = delete;
    indEnviron& operator=(const indEnviron&) = delete;

    // True also when the lock could not be tried (LockProblem): the program still starts.
    bool FirstInstance() const { return firstInstance_; }
    // Why the single-instance lock could not be tried (its folder or file unusable), naming the
    // path and the cause; empty when it works.
    const std::string& LockProblem() const;
    // Device path set for port n in the settings file ("Ports" \ "COM<n>"), or empty. Read
    // afresh on every call so an edited file takes effect at the next connection.
    std::string PortDevice(int port) const;
    const std::string& SettingsPath() const { return settingsPath_; }
    // Title of the box that reports a failed save at the end (the overlay is gone by then).
    void SetMessageTitle(const std::string& title) { messageTitle_ = title; }

    // Read and changed in place by the controller, the grid and the clone manager.
    cmcRecent Recent{kRecentCapacity};
    std::int32_t Marker = kSettingsMarker;
    std::int32_t FontSizePercent = 100;
    std::int32_t ToolbarVisible = 1;
    std::int32_t ComPort = 1;
    std::int32_t ComSpeedHigh = 1;
    std::int32_t WindowLeft = 0;
    std::int32_t WindowTop = 0;
    std::int32_t WindowWidth = 800;
    std::int32_t WindowHeight = 600;
    std::int32_t SplitterV = 200;
    std::int32_t ModelType = 1;
    // Before a radio write the radio's data is kept as a backup (the newest BackupsKept per
    // radio); after it the data is read back and compared.
    std::int32_t BackupBeforeWrite = 1;
    std::int32_t VerifyAfterWrite = 1;
    std::int32_t BackupsKept = 50;

private:
    void SetDefaults();
    void Load();
    void Save() const;

    std::string lockName_;
    std::string keyPath_;
    std::string settingsPath_;
    int screenWidth_;
    int screenHeight_;
    bool firstInstance_ = false;
    std::string messageTitle_;
    std::unique_ptr<InstanceLock> lock_;
};

}  // namespace klr
