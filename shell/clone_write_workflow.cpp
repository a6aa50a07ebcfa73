// The safe clone write as a chain of clone-manager continuations.
#include "shell/clone_write_workflow.h"

namespace klr {

// Outside maker mode the write starts past kRadioBlock, so the radio's own block is never sent.
AddressRange WrittenRange(bool maker) { return {maker ? 0x0000 : 0x0080, kImageSize - 1}; }

std::vector<int> DifferingAddresses(const cmcEeprom& a, const cmcEeprom& b, AddressRange range) {
    std::vector<int> out;
    // The range is inclusive. An address either image does not hold counts as differing, so a
    // short image reports its missing addresses.
    for (int k = range.first; k <= range.last; ++k) {
        if (!a.InRange(k) || !b.InRange(k) || a.GetByte(k) != b.GetByte(k)) out.push_back(k);
    }
    return out;
}

std::string RadioBlockChangesText(const CompareSetup& setup, const cmcEeprom& radio, const cmcEeprom& image) {
    constexpr std::size_t kShown = 12;
    const std::vector<std::string> lines =
        ComparisonAsText(CompareRange(setup, radio, image, kRadioBlock.first, kRadioBlock.last));
    std::string text;
    // Each shown line is indented two spaces. Fifteen differences give 12 lines, then "  ... and 3
    // more".
    for (std::size_t k = 0; k < lines.size() && k < kShown; ++k) text += "  " + lines[k] + "\n";
    if (lines.size() > kShown) text += "  ... and " + std::to_string(lines.size() - kShown) + " more\n";
    return text;
}

void ReadRadioImage(indCloneMan& manager, cmcEeprom& image, std::function<void(CloneCode)> done) {
    // The read starts only inside identify's callback, after the range and the expected count of
    // 16-byte blocks are set. A port that fails to start either step gives done PortFailed.
    const bool started = manager.Identify([&manager, &image, done](cloneResult& identified) {
        if (identified.code != CloneCode::Success) return done(identified.code);
        manager.SetRange(0x0000, kImageSize - 1);
        manager.SetExpected(kImageSize / 16);
        const bool reading = manager.Read([&image, done](cloneResult& read) {
            // The record goes when this returns: keep a copy.
            if (read.code == CloneCode::Success) image.Assign(read.image);
            done(read.code);
        });
        if (!reading) done(CloneCode::PortFailed);
    });
    if (!started) done(CloneCode::PortFailed);
}

// Copies the image and options and resets the result and finished flag, so one object can run
// again. Without backup or maker the radio is not read first. Maker mode reads even without a
// backup, because the block check needs the radio's image.
void SafeCloneWrite::Start(const cmcEeprom& image, const SafeWriteOptions& options, Done done) {
    image_.Assign(image);
    options_ = options;
    done_ = std::move(done);
    result_ = {};
    finished_ = false;
    if (!options_.backup && !options_.maker) return Write();
    Begin(SafeWriteStage::BackupRead);
    ReadRadioImage(manager_, readBack_, [this](CloneCode code) {
        if (code != CloneCode::Success) return Finish(SafeWriteStage::BackupRead, code);
        if (options_.backup) {
            // now 0 takes the current clock.
            const std::time_t when = options_.now ? options_.now : std::time(nullptr);
            BackupSaved saved = SaveBackup(options_.backupFolder, readBack_, RadioIdentity(radioInfo_), when,
                                           options_.backupsKept);
            if (!saved.ok) {
                result_.error = saved.error;
                // A failed save stops before any write. The code stays Success; the BackupSave
                // stage and error carry the cause.
                return Finish(SafeWriteStage::BackupSave, CloneCode::Success);
            }
            result_.backupPath = saved.path;
        }
        // A maker write would replace this radio's calibration with another's unasked.
        if (options_.maker) {
            std::vector<int> differing = DifferingAddresses(image_, readBack_, kRadioBlock);
            // An unset callback, or one returning false, leaves the radio untouched. The differing
            // addresses go back to the caller.
            if (!differing.empty() &&
                !(options_.overwriteRadioBlock && options_.overwriteRadioBlock(readBack_))) {
                result_.differingAddresses = std::move(differing);
                return Finish(SafeWriteStage::RadioBlockKept, CloneCode::Success);
            }
        }
        Write();
    });
}

void SafeCloneWrite::Write() {
    Begin(SafeWriteStage::Write);
    const bool started = manager_.Identify([this](cloneResult& identified) {
        if (identified.code != CloneCode::Success) return Finish(SafeWriteStage::Identify, identified.code);
        // radioInfo_ refers to the array the manager's identify check fills, so it holds the radio
        // just identified.
        if (!options_.requiredIdentity.empty() && RadioIdentity(radioInfo_) != options_.requiredIdentity) {
            result_.error = "This radio (" + RadioIdentity(radioInfo_) +
                            ") is not the radio the data came from (" + options_.requiredIdentity + ").";
            return Finish(SafeWriteStage::OtherRadio, CloneCode::Success);
        }
        const AddressRange range = WrittenRange(options_.maker);
        manager_.SetRange(range.first, range.last);
        // Non-maker: (0x1FFF - 0x0080 + 1) / 16 = 504 blocks; maker: 8192 / 16 = 512.
        manager_.SetExpected((range.last - range.first + 1) / 16);
        const bool writing = manager_.Write(image_, [this](cloneResult& written) {
            if (written.code != CloneCode::Success) return Finish(SafeWriteStage::Write, written.code);
            if (!options_.verify) return Finish(SafeWriteStage::Done, CloneCode::Success);
            Begin(SafeWriteStage::VerifyRead);
            ReadRadioImage(manager_, readBack_, [this](CloneCode code) {
                if (code != CloneCode::Success) return Finish(SafeWriteStage::VerifyRead, code);
                // Only the written range is compared, so outside maker mode the radio's own block
                // may differ without failing.
                result_.differingAddresses =
                    DifferingAddresses(image_, readBack_, WrittenRange(options_.maker));
                if (!result_.differingAddresses.empty())
                    return Finish(SafeWriteStage::Verify, CloneCode::Success);
                Finish(SafeWriteStage::Done, CloneCode::Success);
            });
        });
        if (!writing) Finish(SafeWriteStage::Write, CloneCode::PortFailed);
    });
    if (!started) Finish(SafeWriteStage::Identify, CloneCode::PortFailed);
}

void SafeCloneWrite::Finish(SafeWriteStage stage, CloneCode code) {
    result_.stage = stage;
    result_.code = code;
    // finished_ is set before done_ runs, so Finished() is already true inside the callback.
    finished_ = true;
    if (done_) done_(result_);
}

}  // namespace klr
