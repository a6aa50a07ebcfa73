// indAppState: the slice of the controller the cell handler works with (model type, identify
// block, clipboard, the two images and the two notices after an edit).
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

// What the cell handler did with typed input it could not store as typed.
enum class InputVerdict : std::uint8_t {
    Refused,  // nothing stored; the text says why and what the cell takes
    Limited,  // a neighbouring value stored; the text says which and why
};

struct InputNote {
    InputVerdict verdict = InputVerdict::Refused;
    std::string text;
};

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
    // Given by the cell handler when it refuses or limits typed input. Kept until taken, so
    // the command line can report them; the window shows each one on its status line.
    virtual void NoteInput(const InputNote& note) { inputNotes_.push_back(note); }
    std::vector<InputNote> TakeInputNotes();

    int ModelType = kModelMpt;  // 0 = MPT, 1 = CPS
    int PrefixDisplayMode = 1;  // prefixes shown as 200 + prefix
    bool MakerMode = false;
    std::array<std::uint8_t, kRadioInfoSize> RadioInfo{};  // last successful identify answer
    // The handler holds on to the storage addresses: never resize these to another size.
    cmcEeprom MainImage;
    cmcEeprom TemplateImage;

private:
    std::vector<InputNote> inputNotes_;
    int clipKind_ = kClipNone;
    std::vector<std::uint8_t> clip_;
};

}  // namespace klr
