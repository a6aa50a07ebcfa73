// indAppState: the slice of the controller the cell handler works with (model type, identify
// block, clipboard, the two images and the two notices after an edit).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/eeprom.h"

namespace klr {

constexpr int kModelMpt = 0;
constexpr int kModelCps = 1;

// Record kinds on the clipboard.
constexpr int kClipNone = -1;
constexpr int kClipConvChannel = 1;  // one conventional channel, 64-byte working record
constexpr int kClipUserChar = 7;     // one user-defined character, 22 bytes

constexpr int kRadioInfoSize = 52;

class indAppState {
public:
    indAppState();
    virtual ~indAppState() = default;
    indAppState(const indAppState&) = delete;
    indAppState& operator=(const indAppState&) = delete;

    // Keeps a copy of the bytes, replacing the previous one whatever its kind.
    void SetClip(int kind, const std::uint8_t* bytes, int length);
    // Copies only when kind and length both match the kept copy.
    bool GetClip(int kind, std::uint8_t* destination, int length) const;
    bool CanPaste(int kind, int length) const;
    int ClipKind() const { return clipKind_; }
    int ClipLength() const { return static_cast<int>(clip_.size()); }

    // Given by the cell handler, in this order, after every request that carried a key or an
    // input. The controller schedules its warning check and updates its modified mark.
    virtual void ScheduleWarningCheck() {}
    virtual void UpdateModified() {}

    int ModelType = kModelMpt;  // 0 = MPT, 1 = CPS
    int PrefixDisplayMode = 1;  // prefixes shown as 200 + prefix
    bool MakerMode = false;
    std::array<std::uint8_t, kRadioInfoSize> RadioInfo{};  // last successful identify answer
    // The handler holds on to the storage addresses: never resize these to another size.
    cmcEeprom MainImage;
    cmcEeprom TemplateImage;

private:
    int clipKind_ = kClipNone;
    std::vector<std::uint8_t> clip_;
};

}  // namespace klr
