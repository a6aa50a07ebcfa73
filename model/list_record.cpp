// Image layouts of the decoded lists.
#include "model/list_record.h"

#include <algorithm>
#include <cstring>

#include "model/image_fields.h"
#include "platform/ui_services.h"
#include "sheets/list_bounds.h"

namespace klr {

namespace {

// clang-format off
const ListLayout kLayouts[9] = {
    {0, 0, 0, -1, 0},
    {608, ListEntries(CT_Conv), 18, -1, 0},
    {3914, ListEntries(CT_Aad), 2, 3913, ListEntries(CT_Aad)},
    {4140, ListEntries(CT_PrefNdd), 4, 4139, ListEntries(CT_PrefNdd)},
    {1268, ListEntries(CT_BlockFreq), 12, -1, 0},
    {4349, ListEntries(CT_CRange_I), 4, -1, 0},
    {4373, ListEntries(CT_CRange_G), 4, -1, 0},
    {224, ListEntries(CT_CEdit), 22, -1, 0},
    {2988, ListEntries(CT_StCall), 12, -1, 0},
};
// clang-format on

int EntryAddress(int kind, int index) {
    // Looks up the layout first, which stops on an unknown kind, then checks the index against
    // that list's entry count. The address is the list base plus index times entry size. For
    // example, kind 1 with index 3 gives 608 + 3 * 18 = 662.
    const ListLayout& l = LayoutOfKind(kind);
    if (index < 0 || index >= l.entries) Fatal("List entry out of range.");
    return l.address + index * l.size;
}

// The tone takes two bytes. When the top two bits of the first byte are both clear, it is a CTCSS
// tone in use, and the second byte is its index. Any other first byte returns the default setting:
// flags 0, so no tone.
ToneSetting ReadTone(const cmcEeprom& m, int a) {
    ToneSetting t;
    std::uint8_t b0 = m.GetByte(a);
    // A DTCS tone from the radio reads as no tone: no cell enters or shows DTCS codes.
    if ((b0 & 0xC0) == 0) {
        t.flags = ToneSetting::kInUse;
        t.ctcssIndex = m.GetByte(a + 1);
    }
    return t;
}

// Bits 4-1 of the first byte are kept from the image and all other bits are rebuilt. For DTCS, bit
// 6 is set, bit 5 marks inversion, and bit 0 takes bit 8 of the code, while the second byte takes
// its low 8 bits. For example, code 0x1A3 gives bit 0 = 1 and a second byte of 0xA3. For CTCSS,
// bit 7 marks the tone as unused.
void WriteTone(cmcEeprom& m, int a, const ToneSetting& t) {
    std::uint8_t b0 = m.GetByte(a) & 0x1E;
    if (t.flags & ToneSetting::kDtcs) {
        b0 |= 0x40;
        if (t.flags & ToneSetting::kInverted) b0 |= 0x20;
        b0 |= (t.dtcsCode >> 8) & 0x01;
        m.SetByte(a + 1, static_cast<std::uint8_t>(t.dtcsCode));
    } else {
        if (!t.InUse()) b0 |= 0x80;
        m.SetByte(a + 1, static_cast<std::uint8_t>(t.ctcssIndex));
    }
    m.SetByte(a, b0);
}

// Only valid for layouts that have a count byte (kinds 2 and 3). A count byte above the limit,
// such as 255, reads as countLimit.
int ReadCount(const cmcEeprom& m, const ListLayout& l) {
    return std::min<int>(m.GetByte(l.countAddress), l.countLimit);
}

// Big-endian: high byte first. Put32 and Get32 are built from two 16-bit halves.
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v >> 16);
    Put16(p + 2, v);
}
std::uint32_t Get16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
std::uint32_t Get32(const std::uint8_t* p) { return (Get16(p) << 16) | Get16(p + 2); }

}  // namespace

// Accepts kinds 1 to 8 only, so table entry 0 is never returned.
const ListLayout& LayoutOfKind(int kind) {
    if (kind < 1 || kind > 8) Fatal("Unknown record kind.");
    return kLayouts[kind];
}

// EntryAddress rejects a bad index before any byte is read. Kinds 7 and 8 reach the default case
// and return only kind and index.
ListRecord ReadRecord(int kind, int index, const cmcEeprom& m) {
    ListRecord r;
    r.kind = kind;
    r.index = index;
    const ListLayout& l = LayoutOfKind(kind);
    int a = EntryAddress(kind, index);
    switch (kind) {
    case 1: {
        // Bit 31 of each stored frequency is dropped, so both frequencies read as 31-bit values.
        r.rxHz = GetB32(m, a) & 0x7FFFFFFFu;
        r.txHz = GetB32(m, a + 4) & 0x7FFFFFFFu;
        r.rxTone = ReadTone(m, a + 8);
        r.txTone = ReadTone(m, a + 10);
        // Flag byte: bit 7 clear means in use, bit 6 is transmit inhibit, bit 4 is the timer, bits
        // 3-2 are lockout and bits 1-0 are power. A power value of 3 reads as 2.
        std::uint8_t b12 = m.GetByte(a + 12);
        r.inUse = !(b12 & 0x80);
        r.txInhibit = b12 & 0x40;
        r.timeOutTimer = b12 & 0x10;
        r.lockout = (b12 >> 2) & 3;
        r.rfPower = std::min(b12 & 3, 2);
        r.narrow = m.GetByte(a + 13) & 0x80;
        break;
    }
    case 2:
        r.count = ReadCount(m, l);
        // Entries at or past the count read type 0. The value is 10 bits wide: the low two bits of
        // byte 0 become bits 9-8. For example, bytes 0x82, 0x10 give type 2 and value 0x210 = 528.
        r.type = index < r.count ? m.GetByte(a) >> 6 : 0;
        r.value = ((m.GetByte(a) & 3) << 8) | m.GetByte(a + 1);
        break;
    case 3:
        r.count = ReadCount(m, l);
        r.value = ((m.GetByte(a) & 3) << 8) | m.GetByte(a + 1);
        // Out-of-range bytes are pulled in on read: length is capped at 9 and priority is clamped
        // to 1..10.
        r.length = std::min<int>(m.GetByte(a + 2), 9);
        r.priority = std::clamp<int>(m.GetByte(a + 3), 1, 10);
        break;
    case 4:
        r.channel = GetB16(m, a);
        r.rxHz = GetB32(m, a + 2);
        r.txHz = GetB32(m, a + 6);
        // The step is signed, so a stored 0xFFFF reads as -1.
        r.step = static_cast<std::int16_t>(GetB16(m, a + 10));
        r.inUse = r.channel > 0;
        break;
    case 5:
    case 6:
        r.from = GetB16(m, a);
        r.to = GetB16(m, a + 2);
        // A range counts as in use when either end is non-zero.
        r.inUse = r.from != 0 || r.to != 0;
        break;
    default: break;
    }
    return r;
}

void WriteRecord(const ListRecord& r, cmcEeprom& m) {
    // Kinds 7 and 8 write nothing; only the address check runs for them.
    int a = EntryAddress(r.kind, r.index);
    switch (r.kind) {
    case 1: {
        SetB32(m, a, r.rxHz);
        SetB32(m, a + 4, r.txHz);
        WriteTone(m, a + 8, r.rxTone);
        WriteTone(m, a + 10, r.txTone);
        // Only bit 5 of the flag byte survives from the image. Lockout and power are masked to two
        // bits so they cannot spill into the neighbouring flags.
        int b12 = m.GetByte(a + 12) & 0x20;
        if (!r.inUse) b12 |= 0x80;
        if (r.txInhibit) b12 |= 0x40;
        if (r.timeOutTimer) b12 |= 0x10;
        b12 |= (r.lockout & 3) << 2;
        b12 |= r.rfPower & 3;
        m.SetByte(a + 12, static_cast<std::uint8_t>(b12));
        // Only bit 7 of byte 13 changes.
        SetBits(m, a + 13, 7, 1, r.narrow ? 1 : 0);
        break;
    }
    case 2:
        // Byte 0 keeps bits 5-2 from the image. Type goes to bits 7-6 and value bits 9-8 go to
        // bits 1-0.
        m.SetByte(
            a, static_cast<std::uint8_t>(((r.type & 3) << 6) | (m.GetByte(a) & 0x3C) | ((r.value >> 8) & 3)));
        m.SetByte(a + 1, static_cast<std::uint8_t>(r.value));
        break;
    case 3:
        // Length and priority are written as given, without the clamping that ReadRecord applies.
        SetBits(m, a, 0, 2, r.value >> 8);
        m.SetByte(a + 1, static_cast<std::uint8_t>(r.value));
        m.SetByte(a + 2, static_cast<std::uint8_t>(r.length));
        m.SetByte(a + 3, static_cast<std::uint8_t>(r.priority));
        break;
    case 4:
        SetB16(m, a, r.channel);
        SetB32(m, a + 2, r.rxHz);
        SetB32(m, a + 6, r.txHz);
        // The 16-bit mask stores -1 as 0xFFFF, which ReadRecord's signed cast turns back into -1.
        SetB16(m, a + 10, r.step & 0xFFFF);
        break;
    case 5:
    case 6:
        // An empty end takes the other end's value, so from 0 and to 500 is stored as 500..500.
        // Both ends zero are stored as zeros.
        SetB16(m, a, r.from != 0 ? r.from : r.to);
        SetB16(m, a + 2, r.to != 0 ? r.to : r.from);
        break;
    default: break;
    }
}

// Fixed big-endian offsets fill bytes 0-23, and the remaining bytes stay zero. Kind and index are
// not carried; FromClip supplies them.
std::array<std::uint8_t, kChannelClipBytes> ListRecord::ToClip() const {
    std::array<std::uint8_t, kChannelClipBytes> b{};
    Put32(&b[0], rxHz);
    Put32(&b[4], txHz);
    b[8] = rxTone.flags;
    Put16(&b[9], rxTone.ctcssIndex);
    Put16(&b[11], rxTone.dtcsCode);
    b[13] = txTone.flags;
    Put16(&b[14], txTone.ctcssIndex);
    Put16(&b[16], txTone.dtcsCode);
    b[18] = inUse;
    b[19] = txInhibit;
    b[20] = timeOutTimer;
    b[21] = static_cast<std::uint8_t>(lockout);
    b[22] = static_cast<std::uint8_t>(rfPower);
    b[23] = narrow;
    return b;
}

// `b` must hold at least 24 bytes. Lockout is masked and power capped at 2, as in ReadRecord, so
// pasted bytes cannot carry values the image read would not produce.
ListRecord ListRecord::FromClip(const std::uint8_t* b, int index) {
    ListRecord r;
    r.kind = 1;
    r.index = index;
    r.rxHz = Get32(&b[0]);
    r.txHz = Get32(&b[4]);
    r.rxTone = {b[8], static_cast<std::uint16_t>(Get16(&b[9])), static_cast<std::uint16_t>(Get16(&b[11]))};
    r.txTone = {b[13], static_cast<std::uint16_t>(Get16(&b[14])), static_cast<std::uint16_t>(Get16(&b[16]))};
    r.inUse = b[18];
    r.txInhibit = b[19];
    r.timeOutTimer = b[20];
    r.lockout = b[21] & 3;
    r.rfPower = std::min(b[22] & 3, 2);
    r.narrow = b[23];
    return r;
}

}  // namespace klr
