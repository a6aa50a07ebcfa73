// The safe clone write: identify, read the radio's current image and keep it as a backup, write,
// then read back and compare the written range. One object per port: it drives that port's
// clone manager and keeps no state outside itself, so several can run at once on their own
// schedulers. The manager shows the clone failures' messages itself.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/eeprom.h"
#include "link/clone_manager.h"
#include "model/app_state.h"
#include "shell/backups.h"
#include "shell/image_compare.h"

namespace klr {

// The radio's own block: its identity and the maker's alignment, written in maker mode only.
inline constexpr AddressRange kRadioBlock{0x0000, 0x007F};

struct SafeWriteOptions {
    bool maker = false;  // the whole image; otherwise from 0x0080 (the radio keeps its own block)
    bool backup = true;
    bool verify = true;
    std::string backupFolder = DefaultBackupFolder();
    int backupsKept = kDefaultBackupsKept;
    std::time_t now = 0;  // the backup's time; 0: the clock's
    // Restore: the radio must be this one (RadioIdentity); empty accepts any radio.
    std::string requiredIdentity;
    // Maker mode: asked, with the radio's image, when the radio's own block differs from the
    // one to be written; false (or unset) leaves the radio as it is. The radio is read for it
    // even without a backup.
    std::function<bool(const cmcEeprom& radio)> overwriteRadioBlock;
};

enum class SafeWriteStage {
    Identify,
    BackupRead,
    BackupSave,
    OtherRadio,
    RadioBlockKept,  // maker mode: the radio's identity or alignment differs, and was kept
    Write,
    VerifyRead,
    Verify,
    Done
};

struct SafeWriteResult {
    SafeWriteStage stage = SafeWriteStage::Identify;  // where it stopped; Done when all went well
    CloneCode code = CloneCode::PortFailed;           // the clone result of that stage
    std::string backupPath;                           // empty when no backup was made
    std::string error;                                // plain words for BackupSave and Verify
    std::vector<int> differingAddresses;  // Verify, RadioBlockKept: every differing address, in order
    bool Succeeded() const { return stage == SafeWriteStage::Done; }
    bool RadioWritten() const { return stage > SafeWriteStage::Write; }
};

// Reads the radio's current image (identify, then 0x0000-0x1FFF) into image; done gets the read
// result's code. The manager's identify check fills radioInfo as usual.
void ReadRadioImage(indCloneMan& manager, cmcEeprom& image, std::function<void(CloneCode)> done);

// The written range of a write: 0x0080-0x1FFF, or the whole image in maker mode.
AddressRange WrittenRange(bool maker);

// Addresses of [range] where the two images differ.
std::vector<int> DifferingAddresses(const cmcEeprom& a, const cmcEeprom& b, AddressRange range);

// What a maker write would change in the radio's own block, as the pages show it: lines of
// "page | row | column: radio -> data" and of differing bytes no cell shows, at most 12.
std::string RadioBlockChangesText(const CompareSetup& setup, const cmcEeprom& radio, const cmcEeprom& image);

class SafeCloneWrite {
public:
    using Done = std::function<void(const SafeWriteResult&)>;

    // radioInfo is the array the manager's identify check fills.
    SafeCloneWrite(indCloneMan& manager, const std::array<std::uint8_t, kRadioInfoSize>& radioInfo)
        : manager_(manager), radioInfo_(radioInfo) {}

    // Starts with image (kept by copy); done runs once, on the manager's scheduler.
    void Start(const cmcEeprom& image, const SafeWriteOptions& options, Done done);
    // Told each stage as it begins (BackupRead, Write, VerifyRead), on the manager's scheduler.
    void SetStageWatch(std::function<void(SafeWriteStage)> watch) { watch_ = std::move(watch); }
    bool Finished() const { return finished_; }
    const SafeWriteResult& Result() const { return result_; }
    // What the backup read or the verify read received last.
    const cmcEeprom& ReadBack() const { return readBack_; }

private:
    void Identified(SafeWriteStage next);
    void Write();
    void Finish(SafeWriteStage stage, CloneCode code);
    void Begin(SafeWriteStage stage) const {
        if (watch_) watch_(stage);
    }

    indCloneMan& manager_;
    const std::array<std::uint8_t, kRadioInfoSize>& radioInfo_;
    SafeWriteOptions options_;
    cmcEeprom image_;
    cmcEeprom readBack_;
    SafeWriteResult result_;
    Done done_;
    std::function<void(SafeWriteStage)> watch_;
    bool finished_ = false;
};

}  // namespace klr
