// ListRecord: the decoded working copy of one list entry, and ToneSetting, a channel's tone.
// Record kinds: 1 conventional channel, 2 area address, 3 preferred NDD, 4 block frequency,
// 5 individual call range, 6 group call range, 7 user character, 8 status call.
#pragma once

#include <array>
#include <cstdint>

#include "image/eeprom.h"

namespace klr {

struct ToneSetting {
    static constexpr std::uint8_t kInUse = 0x01;
    static constexpr std::uint8_t kDtcs = 0x02;
    static constexpr std::uint8_t kInverted = 0x04;

    std::uint8_t flags = 0;
    std::uint16_t ctcssIndex = 0;
    std::uint16_t dtcsCode = 0;  // three octal digits in bits 8-0

    bool InUse() const { return flags & kInUse; }
    bool operator==(const ToneSetting&) const = default;
};

// The one list of each kind: where its entries are, how many, and its count byte.
struct ListLayout {
    int address;
    int entries;
    int size;
    int countAddress;  // -1: the list has no count
    int countLimit;
};

const ListLayout& LayoutOfKind(int kind);

// Clipboard size of a copied conventional channel.
constexpr int kChannelClipBytes = 64;

struct ListRecord {
    int kind = 0;
    int index = 0;
    int count = 0;       // kinds 2 and 3: the list's count (limited)
    bool inUse = false;  // kinds 1, 4, 5, 6

    // Kind 1: conventional channel.
    std::uint32_t rxHz = 0;
    std::uint32_t txHz = 0;
    ToneSetting rxTone;
    ToneSetting txTone;
    bool txInhibit = false;
    bool timeOutTimer = false;
    int lockout = 0;
    int rfPower = 0;
    bool narrow = false;

    // Kinds 2 and 3: area address / preferred NDD.
    int type = 0;
    int value = 0;
    int length = 0;
    int priority = 1;

    // Kind 4: block frequency (uses rxHz and txHz too).
    int channel = 0;
    int step = 0;

    // Kinds 5 and 6: call range.
    int from = 0;
    int to = 0;

    // Kind 1 as the clipboard carries it.
    std::array<std::uint8_t, kChannelClipBytes> ToClip() const;
    static ListRecord FromClip(const std::uint8_t* bytes, int index);
};

// Decodes entry `index` of the list of `kind` from the image; kinds 7 and 8 decode nothing.
ListRecord ReadRecord(int kind, int index, const cmcEeprom& image);
// Encodes the record into its entry, leaving the bits no field covers as they are.
void WriteRecord(const ListRecord& record, cmcEeprom& image);

}  // namespace klr
