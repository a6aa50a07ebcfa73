// indEnviron: defaults from the screen size, loading with clamps and the validity marker, and
// saving in the fixed order.
#include "shell/environ.h"

#include <algorithm>
#include <cmath>

#include "platform/instance_lock.h"
#include "platform/port_map.h"
#include "platform/settings_file.h"
#include "platform/ui_services.h"

namespace klr {

namespace {

// Subkeys joined to keyPath_ with a backslash; "Safety" is written out in place.
constexpr const char* kGlobal = "Global";
constexpr const char* kRecentList = "Recent File List";
constexpr const char* kViewOption = "View Option";
constexpr const char* kWindowPosition = "Window Position";
constexpr const char* kSetup = "Setup";

// Nearest integer, halves to even (the default rounding mode).
std::int32_t RoundEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

// Value names Recent0 to Recent9 for the ten recent-file slots.
std::string RecentName(int i) { return "Recent" + std::to_string(i); }

}  // namespace

indEnviron::indEnviron(const std::string& lockName, const std::string& keyPath, int screenWidth,
                       int screenHeight, const std::string& settingsPath)
    : lockName_(lockName),
      keyPath_(keyPath),
      settingsPath_(settingsPath.empty() ? SettingsFile::DefaultPath() : settingsPath),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      lock_(std::make_unique<InstanceLock>(lockName)) {
    // Defaults come first, so an instance that does not load still holds usable values.
    SetDefaults();
    // An unusable lock folder must not keep the program from starting: it then runs as the
    // first instance and is told so.
    firstInstance_ = lock_->Held() || !lock_->Problem().empty();
    if (firstInstance_) Load();
}

const std::string& indEnviron::LockProblem() const { return lock_->Problem(); }

// Only the first instance saves, and only while Marker still holds kSettingsMarker; the lock is
// dropped after the save, so it is held while the file is written.
indEnviron::~indEnviron() {
    if (firstInstance_ && Marker == kSettingsMarker) Save();
    lock_.reset();
}

// Window placement for a 1024 x 768 screen: width min(800, 922) = 800, height min(600, 691) = 600,
// left (1024 - 800) / 2 = 112, top round(168 * 0.3) = 50; an 800 x 600 screen gives 720 x 540 at
// 40, 18.
void indEnviron::SetDefaults() {
    Recent.Clear();
    Marker = kSettingsMarker;
    FontSizePercent = 100;
    ToolbarVisible = 1;
    ComPort = 1;
    ComSpeedHigh = 1;
    WindowWidth = std::min<std::int32_t>(800, RoundEven(screenWidth_ * 0.9));
    WindowHeight = std::min<std::int32_t>(600, RoundEven(screenHeight_ * 0.9));
    WindowLeft = (screenWidth_ - WindowWidth) / 2;
    WindowTop = RoundEven((screenHeight_ - WindowHeight) * 0.3);
    SplitterV = 200;
    ModelType = 1;
    BackupBeforeWrite = 1;
    VerifyAfterWrite = 1;
    BackupsKept = 50;
}

void indEnviron::Load() {
    SettingsFile file(settingsPath_);
    file.Load();
    auto key = [this](const char* sub) { return keyPath_ + "\\" + sub; };
    bool complete = true;
    // A missing value leaves the member as it is and marks the key incomplete, which later resets
    // everything to defaults.
    auto readInt = [&](const char* sub, const char* name, std::int32_t& member) {
        auto v = file.GetInt(key(sub), name);
        if (v) {
            member = *v;
        } else {
            complete = false;
        }
    };
    auto clamp = [](std::int32_t& v, std::int32_t lo, std::int32_t hi) { v = std::clamp(v, lo, hi); };

    // A stored marker other than kSettingsMarker marks the key as not this program's, and every
    // value read here is then replaced by defaults.
    readInt(kGlobal, "BBT", Marker);
    readInt(kGlobal, "ComPort", ComPort);
    // Out-of-range ports are pulled to the nearest end: 0 becomes 1, 150 becomes 99.
    clamp(ComPort, 1, 99);
    readInt(kGlobal, "ComSpeedHigh", ComSpeedHigh);
    clamp(ComSpeedHigh, 0, 1);
    // Missing recent entries become empty strings and do not make the key incomplete.
    for (int i = 0; i < kRecentCapacity; ++i) {
        Recent.AddBack(file.GetText(key(kRecentList), RecentName(i)).value_or(std::string()));
    }
    readInt(kViewOption, "FontSize Percentage", FontSizePercent);
    clamp(FontSizePercent, 25, 1000);
    readInt(kViewOption, "Toolbar Visible", ToolbarVisible);
    // Any nonzero value, such as 5 or -1, is stored as 1.
    if (ToolbarVisible != 0) ToolbarVisible = 1;
    // Window position, size and splitter are taken as stored, with no clamp.
    readInt(kWindowPosition, "Left", WindowLeft);
    readInt(kWindowPosition, "Top", WindowTop);
    readInt(kWindowPosition, "Width", WindowWidth);
    readInt(kWindowPosition, "Height", WindowHeight);
    readInt(kWindowPosition, "SplitterV", SplitterV);
    readInt(kSetup, "ModelType", ModelType);

    // A damaged or incomplete key is not reported: defaults now, and the whole key is written
    // again at the end.
    if (!complete || Marker != kSettingsMarker) SetDefaults();
    // Settings added later: a file without them keeps everything else.
    auto readLater = [&](const char* name, std::int32_t& member) {
        // Read after the possible reset, so these values survive even when the rest of the key is
        // discarded; a missing one keeps its current value and does not mark the key incomplete.
        if (auto v = file.GetInt(key("Safety"), name)) member = *v;
    };
    readLater("Backup Before Write", BackupBeforeWrite);
    readLater("Verify After Write", VerifyAfterWrite);
    readLater("Backups Kept", BackupsKept);
    // Stored as 0 or 1; BackupsKept is kept within 0 to 100000.
    BackupBeforeWrite = BackupBeforeWrite != 0;
    VerifyAfterWrite = VerifyAfterWrite != 0;
    BackupsKept = std::clamp(BackupsKept, 0, 100000);
}

void indEnviron::Save() const {
    SettingsFile file(settingsPath_);
    file.Load();  // keeps whatever else the file holds
    auto key = [this](const char* sub) { return keyPath_ + "\\" + sub; };
    // Every value is written at each save, so a key found incomplete at load comes back whole.
    file.SetInt(key(kGlobal), "BBT", Marker);
    file.SetInt(key(kGlobal), "ComPort", ComPort);
    file.SetInt(key(kGlobal), "ComSpeedHigh", ComSpeedHigh);
    // All ten slots are written, empty ones included.
    for (int i = 0; i < kRecentCapacity; ++i) file.SetText(key(kRecentList), RecentName(i), Recent.Item(i));
    file.SetInt(key(kViewOption), "FontSize Percentage", FontSizePercent);
    file.SetInt(key(kViewOption), "Toolbar Visible", ToolbarVisible);
    file.SetInt(key(kWindowPosition), "Left", WindowLeft);
    file.SetInt(key(kWindowPosition), "Top", WindowTop);
    file.SetInt(key(kWindowPosition), "Width", WindowWidth);
    file.SetInt(key(kWindowPosition), "Height", WindowHeight);
    file.SetInt(key(kWindowPosition), "SplitterV", SplitterV);
    file.SetInt(key(kSetup), "ModelType", ModelType);
    file.SetInt(key("Safety"), "Backup Before Write", BackupBeforeWrite);
    file.SetInt(key("Safety"), "Verify After Write", VerifyAfterWrite);
    file.SetInt(key("Safety"), "Backups Kept", BackupsKept);
    // Silence here would lose the user's port, speed and recent files at every exit.
    std::string why;
    if (!file.Save(&why)) {
        // Runs from the destructor, so the title comes from SetMessageTitle rather than the
        // overlay texts.
        Ui().MessageBox(messageTitle_,
                        "\nThe settings could not be saved to " + settingsPath_ + ": " + why +
                            ".\nThe port, speed, recent files and window placement of this "
                            "session are lost. Check that the file can be written.",
                        MsgIcon::Warning, MsgButtons::Ok);
    }
}

}  // namespace klr

namespace klr {

// The settings file is read again at every call by MappedPortDevice.
std::string indEnviron::PortDevice(int port) const { return MappedPortDevice(settingsPath_, port); }

}  // namespace klr
