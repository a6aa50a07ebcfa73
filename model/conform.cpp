// The conformance steps, in the order the radio's data depends on: identification, derived
// fields, lists reset to the template past their counts, then the data revision migration.
#include "model/conform.h"

#include <algorithm>
#include <cmath>

#include "image/clone_file.h"
#include "image/signature.h"
#include "model/app_state.h"
#include "model/dialled_number.h"
#include "model/image_fields.h"
#include "model/list_record.h"
#include "model/unit_number.h"

namespace klr {

namespace {

// Image addresses the pass uses more than once or that have a name; the lists follow.
constexpr int kIdentificationFirst = 0x0000;
constexpr int kIdentificationLast = 0x0003;
constexpr int kFlags000B = 0x000B;
constexpr int kFlags000BPair = 0x0013;  // two bytes whose values follow bit 2 of kFlags000B
constexpr int kFirstChannelInUse = 0x0097;
constexpr int kFirstCallMemory = 0x0098;
constexpr int kStatusQueryNumber = 0x00B6;
constexpr int kFlags009F = 0x009F;
constexpr int kFlags108F = 0x108F;
constexpr int kFlags10CF = 0x10CF;
constexpr int kMap27Speed = 0x10D0;
constexpr int kMap27Time = 0x10D6;
constexpr int kMap27Product = 0x10E2;
constexpr int kFlags1014 = 0x1014;
constexpr int kFlagWord105B = 0x105B;
constexpr int kClimStep = 0x1058;
constexpr int kRevisionBlockFirst = 0x12E5;
constexpr int kRevisionBlockLast = 0x1398;

// A list of fixed-size entries with its count byte.
struct ListArea {
    int address;
    int entries;
    int size;
    int countAddress;
};
constexpr ListArea kConventionalChannels = {0x0260, 32, 18, -1};
constexpr ListArea kCallMemories = {0x06D4, 24, 31, -1};
constexpr ListArea kSelectiveGroups = {0x09BC, 16, 31, -1};
constexpr ListArea kGroups = {0x0D38, 16, 4, 0x0D37};
constexpr ListArea kFiveDigit = {0x0DC3, 40, 6, 0x0DC2};
constexpr ListArea kHuntChannels = {0x0ECF, 40, 3, 0x0ECE};
constexpr ListArea kAadList = {0x0F4A, 100, 2, 0x0F49};
constexpr ListArea kPreferredNdd = {0x102C, 4, 4, 0x102B};
constexpr int kDialledDigits = 12;  // within a call memory or selective group entry

// m is the edited image and t the template. Every copy goes from t into m at the same address.
struct Images {
    cmcEeprom& m;
    const cmcEeprom& t;

    void Copy(int a, int n) { CopyBytes(m, t, a, n); }
    void CopyRange(int first, int last) { Copy(first, last - first + 1); }
    // The bits of `mask` in byte a taken from the template.
    void CopyBits(int a, int mask) {
        m.SetByte(a, static_cast<std::uint8_t>((m.GetByte(a) & ~mask) | (t.GetByte(a) & mask)));
    }
};

// Each channel is decoded before its bytes are overwritten from the template, then written back
// only if it was in use. Unused entries end up exactly as in the template, and used ones keep what
// WriteRecord writes on top of the template bytes.
void ConventionalChannels(Images& im) {
    const ListArea& list = kConventionalChannels;
    for (int k = 0; k < list.entries; ++k) {
        ListRecord decoded = ReadRecord(1, k, im.m);
        im.Copy(list.address + list.size * k, list.size);
        if (decoded.inUse) WriteRecord(decoded, im.m);
    }
}

// Decoding works on the image's own digits, so unused nibbles after the digits are set to 15 in
// the image. The decoded prefix goes to entry byte 28 and the ident to the 16-bit field at byte
// 29.
void DialledAddresses(Images& im, const ListArea& list, bool starHash, int scheme) {
    for (int i = 0; i < list.entries; ++i) {
        int e = list.address + list.size * i;
        DialledAddress a = DecodeDialled(im.m.Data() + e + kDialledDigits, starHash, scheme, im.m);
        im.m.SetByte(e + 28, static_cast<std::uint8_t>(a.prefix));
        SetB16(im.m, e + 29, a.ident);
    }
}

// Entries at or beyond the count take the template's bytes.
void ResetPastCount(Images& im, const ListArea& list) {
    // A count at or above the number of entries resets nothing.
    const int count = im.m.GetByte(list.countAddress);
    for (int k = count; k < list.entries; ++k) im.Copy(list.address + list.size * k, list.size);
}

// Speeds below 300 count as 300. Examples: 1200 gives 3960000 / 1200 + 100 = 3400; 9600 gives
// 3840000 / 9600 + 100 = 500; 19200 and above give 300.
std::uint32_t Map27Time(int speed) {
    int v = std::max(speed, 300);
    if (v < 2400) return static_cast<std::uint32_t>(3960000 / v + 100);
    if (v < 19200) return static_cast<std::uint32_t>(3840000 / v + 100);
    return 300;
}

}  // namespace

void ConformImage(cmcEeprom& m, const cmcEeprom& t, int model) {
    Images im{m, t};
    const bool mpt = model == 0;
    const int scheme = mpt ? kSchemeMpt : kSchemeCps;

    im.CopyRange(kIdentificationFirst, kIdentificationLast);
    im.CopyRange(0x0008, 0x000A);
    im.CopyBits(kFlags000B, 0x03);
    // Bit 2 of the flag byte, as it stands after its two low bits came from the template, chooses
    // which value pair is written.
    if (m.GetByte(kFlags000B) & 0x04) {
        m.SetByte(kFlags000BPair, 0x39);
        m.SetByte(kFlags000BPair + 1, 0x3F);
    } else {
        m.SetByte(kFlags000BPair, 0x3B);
        m.SetByte(kFlags000BPair + 1, 0x41);
    }
    im.CopyRange(kMakerTextAddress, kMakerTextAddress + kMakerTextLength);  // and the signature byte after it
    im.CopyBits(0x009E, 0x60);
    im.CopyBits(kFlags009F, 0xC0);

    // The index of the first in-use conventional channel, or 0xFF when none is in use.
    int firstChannel = 0xFF;
    for (int k = 0; k < kConventionalChannels.entries && firstChannel == 0xFF; ++k) {
        if (ReadRecord(1, k, m).inUse) firstChannel = k;
    }
    m.SetByte(kFirstChannelInUse, static_cast<std::uint8_t>(firstChannel));

    // The first call memory whose digit field's first high nibble is not 15. With no such memory
    // the byte is 0, the same as when memory 0 is the first.
    int firstMemory = 0;
    for (int i = 0; i < kCallMemories.entries; ++i) {
        if ((m.GetByte(kCallMemories.address + kCallMemories.size * i + kDialledDigits) >> 4) != 15) {
            firstMemory = i;
            break;
        }
    }
    m.SetByte(kFirstCallMemory, static_cast<std::uint8_t>(firstMemory));

    // The status query number is the user's (its cell and the status-call moves keep it); only
    // the flag derived from it is recomputed.
    m.SetByte(0x0099, m.GetByte(kStatusQueryNumber) == 1 ? 2 : 1);
    im.CopyBits(0x00DE, 0x08 | 0x04);  // enable bits 4 and 5
    im.CopyBits(0x00BF, 0x30);

    // Every byte from the first comment field through the end of the second that is not printable
    // ASCII becomes a blank.
    for (int a = kCommentField1; a < kCommentField2 + kCommentFieldLength; ++a) {
        std::uint8_t b = m.GetByte(a);
        if (b < 32 || b > 126) m.SetByte(a, 32);
    }

    ConventionalChannels(im);
    im.CopyBits(0x04E8, 0x04);
    im.CopyBits(kFlags009F, 0x20);

    // Call memories may hold star and hash, selective groups may not. The scheme follows the model
    // type.
    DialledAddresses(im, kCallMemories, true, scheme);
    DialledAddresses(im, kSelectiveGroups, false, scheme);

    im.CopyBits(kFlags108F, 0x20);
    im.Copy(kFlags10CF, 1);

    SetB32(m, kMap27Time, Map27Time(GetB16(m, kMap27Speed)));
    // The product is byte 0x10E8 times the 32-bit value at 0x10DE plus 1000, computed unsigned, so
    // it wraps modulo 2^32.
    SetB32(m, kMap27Product, static_cast<std::uint32_t>(m.GetByte(0x10E8)) * GetB32(m, 0x10DE) + 1000u);
    // This reads the byte just copied from the template. Example: 0x30 gives 2; a value below 16
    // gives -1, stored as 0xFF.
    m.SetByte(0x10E6, static_cast<std::uint8_t>(m.GetByte(kFlags10CF) / 16 - 1));

    if (mpt) {
        im.CopyBits(0x108E, 0x06);
        im.CopyBits(kFlags108F, 0x80);
        im.Copy(0x10F1, 2);
    }

    // Byte 3 of every group entry comes from the template, and entries past the count come wholly
    // from it. In MPT, byte 0 is then set to the own prefix, including in reset entries.
    const int groupCount = m.GetByte(kGroups.countAddress);
    for (int k = 0; k < kGroups.entries; ++k) {
        int e = kGroups.address + kGroups.size * k;
        im.Copy(e + 3, 1);
        if (k >= groupCount) im.Copy(e, kGroups.size);
        if (mpt) m.SetByte(e, m.GetByte(kOwnPrefixAddr));
    }

    // 64 bytes from 0x0D79 to 0x0DB8 are cleared.
    for (int a = 0x0D79; a <= 0x0DB8; ++a) m.SetByte(a, 0);
    im.Copy(kSignatureCloseAddress, 1);

    // MPT keeps the five-digit entries within the count. CPS takes the whole list, its count byte
    // and the eight bytes before it from the template.
    if (mpt) {
        ResetPastCount(im, kFiveDigit);
    } else {
        im.CopyRange(0x0DBA, 0x0DC1);
        im.Copy(kFiveDigit.countAddress, 1);
        im.Copy(kFiveDigit.address, kFiveDigit.entries * kFiveDigit.size);
    }

    if (mpt) {
        im.CopyRange(0x0EB3, 0x0EB5);
        for (int a : {0x0EB6, 0x0EB9, 0x0EBC}) m.SetByte(a, m.GetByte(kOwnPrefixAddr));
    }

    // Byte 2 of every hunt channel comes from the template before the entries past the count are
    // reset.
    for (int k = 0; k < kHuntChannels.entries; ++k)
        im.Copy(kHuntChannels.address + kHuntChannels.size * k + 2, 1);
    ResetPastCount(im, kHuntChannels);

    ResetPastCount(im, kAadList);

    if (mpt) {
        im.Copy(kFlags1014, 1);
    } else {
        im.CopyBits(kFlags1014, 0x01);
    }

    // Each preferred NDD entry is read and written back, which rewrites its bytes in the form
    // WriteRecord produces, before entries past the count take the template's bytes.
    for (int k = 0; k < kPreferredNdd.entries; ++k) WriteRecord(ReadRecord(3, k, m), m);
    ResetPastCount(im, kPreferredNdd);

    // Bit 10 is cleared in both models; CPS also takes bits 9 and 3 from the template.
    int word = GetB16(m, kFlagWord105B) & ~(1 << 10);
    if (!mpt) {
        int mask = (1 << 9) | (1 << 3);
        word = (word & ~mask) | (GetB16(t, kFlagWord105B) & mask);
    }
    SetB16(m, kFlagWord105B, word);

    int v = m.GetByte(kClimStep);
    // Allowed values are 0 or 1 in MPT and 0 or 2 in CPS; anything else becomes 0.
    if (mpt ? (v != 0 && v != 1) : (v != 0 && v != 2)) m.SetByte(kClimStep, 0);

    im.CopyRange(0x101C, 0x1021);
    // Example: byte 0x1063 = 10 gives floor(1067 + 500.5) = 1567. The largest byte, 255, gives
    // 27709, which still fits in 16 bits.
    SetB16(m, 0x1022, static_cast<int>(std::floor(m.GetByte(0x1063) * 106.7 + 500 + 0.5)) & 0xFFFF);
    im.CopyRange(0x1086, 0x108D);

    // The revision is read before the template's revision is copied in at the end, so the
    // migration sees the old value. Revision 0 also takes the whole revision block from the
    // template.
    const int revision = m.GetByte(kDataRevisionAddress);
    if (revision == 0) im.CopyRange(kRevisionBlockFirst, kRevisionBlockLast);
    if (revision < 2) {
        // Older data revisions numbered the area address types 1 and 3 the other way round.
        // Entries past the count already hold the template's (current) encoding.
        for (int k = 0; k < kAadList.entries; ++k) {
            ListRecord r = ReadRecord(2, k, m);
            if (k >= r.count) continue;
            if (r.type == 1) {
                r.type = 3;
            } else if (r.type == 3) {
                r.type = 1;
            }
            // Every entry within the count is written back, even when its type is neither 1 nor 3.
            WriteRecord(r, m);
        }
    }
    m.SetByte(0x112E, 1);
    im.Copy(kDataRevisionAddress, 1);
}

void Conform(indAppState& app) {
    ConformImage(app.MainImage, app.TemplateImage, app.ModelType);
    app.ScheduleWarningCheck();
}

}  // namespace klr
