// The conformance steps, in the order the radio's data depends on: identification, derived
// fields, lists reset to the template past their counts, then the data revision migration.
#include "model/conform.h"

#include <algorithm>
#include <cmath>

#include "model/app_state.h"
#include "model/dialled_number.h"
#include "model/image_fields.h"
#include "model/list_record.h"
#include "model/unit_number.h"

namespace klr {

namespace {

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

void ConventionalChannels(Images& im) {
    for (int k = 0; k < 32; ++k) {
        ListRecord decoded = ReadRecord(1, k, im.m);
        im.Copy(608 + 18 * k, 18);
        if (decoded.inUse) WriteRecord(decoded, im.m);
    }
}

void DialledAddresses(Images& im, int address, int entries, bool starHash, int scheme) {
    for (int i = 0; i < entries; ++i) {
        int e = address + 31 * i;
        DialledAddress a = DecodeDialled(im.m.Data() + e + 12, starHash, scheme, im.m);
        im.m.SetByte(e + 28, static_cast<std::uint8_t>(a.prefix));
        SetB16(im.m, e + 29, a.ident);
    }
}

// Entries at or beyond the count take the template's bytes.
void ResetPastCount(Images& im, int address, int entries, int size, int count) {
    for (int k = std::max(count, 0); k < entries; ++k) im.Copy(address + size * k, size);
}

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

    im.CopyRange(0x0000, 0x0003);
    im.CopyRange(0x0008, 0x000A);
    im.CopyBits(0x000B, 0x03);
    if (m.GetByte(0x000B) & 0x04) {
        m.SetByte(0x0013, 0x39);
        m.SetByte(0x0014, 0x3F);
    } else {
        m.SetByte(0x0013, 0x3B);
        m.SetByte(0x0014, 0x41);
    }
    im.CopyRange(0x0080, 0x0088);
    im.CopyBits(0x009E, 0x60);
    im.CopyBits(0x009F, 0xC0);

    int firstChannel = 0xFF;
    for (int k = 0; k < 32 && firstChannel == 0xFF; ++k) {
        if (ReadRecord(1, k, m).inUse) firstChannel = k;
    }
    m.SetByte(0x0097, static_cast<std::uint8_t>(firstChannel));

    int firstMemory = 0;
    for (int i = 0; i < 24; ++i) {
        if ((m.GetByte(0x06E0 + 31 * i) >> 4) != 15) {
            firstMemory = i;
            break;
        }
    }
    m.SetByte(0x0098, static_cast<std::uint8_t>(firstMemory));

    im.Copy(0x00B6, 1);
    m.SetByte(0x0099, m.GetByte(0x00B6) == 1 ? 2 : 1);
    im.CopyBits(0x00DE, 0x08 | 0x04);  // enable bits 4 and 5
    im.CopyBits(0x00BF, 0x30);

    for (int a = 0x0240; a < 0x0260; ++a) {
        std::uint8_t b = m.GetByte(a);
        if (b < 32 || b > 126) m.SetByte(a, 32);
    }

    ConventionalChannels(im);
    im.CopyBits(0x04E8, 0x04);
    im.CopyBits(0x009F, 0x20);

    DialledAddresses(im, 0x06D4, 24, true, scheme);
    DialledAddresses(im, 0x09BC, 16, false, scheme);

    im.CopyBits(0x108F, 0x20);
    im.Copy(0x10CF, 1);

    SetB32(m, 0x10D6, Map27Time(GetB16(m, 0x10D0)));
    SetB32(m, 0x10E2, static_cast<std::uint32_t>(m.GetByte(0x10E8)) * GetB32(m, 0x10DE) + 1000u);
    m.SetByte(0x10E6, static_cast<std::uint8_t>(m.GetByte(0x10CF) / 16 - 1));

    if (mpt) {
        im.CopyBits(0x108E, 0x06);
        im.CopyBits(0x108F, 0x80);
        im.Copy(0x10F1, 2);
    }

    const int groupCount = m.GetByte(0x0D37);
    for (int k = 0; k < 16; ++k) {
        int e = 0x0D38 + 4 * k;
        im.Copy(e + 3, 1);
        if (k >= groupCount) im.Copy(e, 4);
        if (mpt) m.SetByte(e, m.GetByte(0x0D2C));
    }

    for (int a = 0x0D79; a <= 0x0DB8; ++a) m.SetByte(a, 0);
    im.Copy(0x0DB9, 1);

    if (mpt) {
        ResetPastCount(im, 0x0DC3, 40, 6, m.GetByte(0x0DC2));
    } else {
        im.CopyRange(0x0DBA, 0x0DC1);
        im.Copy(0x0DC2, 1);
        im.Copy(0x0DC3, 240);
    }

    if (mpt) {
        im.CopyRange(0x0EB3, 0x0EB5);
        for (int a : {0x0EB6, 0x0EB9, 0x0EBC}) m.SetByte(a, m.GetByte(0x0D2C));
    }

    const int huntCount = m.GetByte(0x0ECE);
    for (int k = 0; k < 40; ++k) im.Copy(0x0ECF + 3 * k + 2, 1);
    ResetPastCount(im, 0x0ECF, 40, 3, huntCount);

    ResetPastCount(im, 0x0F4A, 100, 2, m.GetByte(0x0F49));

    if (mpt) {
        im.Copy(0x1014, 1);
    } else {
        im.CopyBits(0x1014, 0x01);
    }

    for (int k = 0; k < 4; ++k) WriteRecord(ReadRecord(3, k, m), m);
    ResetPastCount(im, 0x102C, 4, 4, m.GetByte(0x102B));

    int word = GetB16(m, 0x105B) & ~(1 << 10);
    if (!mpt) {
        int mask = (1 << 9) | (1 << 3);
        word = (word & ~mask) | (GetB16(t, 0x105B) & mask);
    }
    SetB16(m, 0x105B, word);

    int v = m.GetByte(0x1058);
    if (mpt ? (v != 0 && v != 1) : (v != 0 && v != 2)) m.SetByte(0x1058, 0);

    im.CopyRange(0x101C, 0x1021);
    SetB16(m, 0x1022, static_cast<int>(std::floor(m.GetByte(0x1063) * 106.7 + 500 + 0.5)) & 0xFFFF);
    im.CopyRange(0x1086, 0x108D);

    const int revision = m.GetByte(0x112F);
    if (revision == 0) im.CopyRange(0x12E5, 0x1398);
    if (revision < 2) {
        // Older data revisions numbered the area address types 1 and 3 the other way round.
        // Entries past the count already hold the template's (current) encoding.
        for (int k = 0; k < 100; ++k) {
            ListRecord r = ReadRecord(2, k, m);
            if (k >= r.count) continue;
            if (r.type == 1) {
                r.type = 3;
            } else if (r.type == 3) {
                r.type = 1;
            }
            WriteRecord(r, m);
        }
    }
    m.SetByte(0x112E, 1);
    im.Copy(0x112F, 1);
}

void Conform(indAppState& app) {
    ConformImage(app.MainImage, app.TemplateImage, app.ModelType);
    app.ScheduleWarningCheck();
}

}  // namespace klr
