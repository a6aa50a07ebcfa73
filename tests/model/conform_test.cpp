// Conformance steps on small images: derived fields, template resets and the data revision
// migration.
#include "model/conform.h"

#include <gtest/gtest.h>

#include "model/app_state.h"
#include "model/image_fields.h"
#include "model/list_record.h"

namespace klr {
namespace {

// Each test works on m, the image being conformed, against t, the template. Both are kImageSize
// bytes.
class ConformTest : public testing::Test {
protected:
    // SetUp is also called again inside loops, to give each case a fresh m copied from t. It does
    // not clear t, so cases that must not see earlier template bytes call t.Fill(0) first.
    void SetUp() override {
        // A template whose channels are not in use and whose revision is 2.
        for (int k = 0; k < 32; ++k) t.SetByte(608 + 18 * k + 12, 0x80);
        t.SetByte(0x112F, 2);
        m.Assign(t);
    }
    // ConformImage rewrites m in place from m and t for the given model.
    void Run(int model = kModelMpt) { ConformImage(m, t, model); }

    cmcEeprom m{kImageSize};
    cmcEeprom t{kImageSize};
};

TEST_F(ConformTest, Map27TimeFollowsTheConnectionSpeed) {
    struct Case {
        int speed;
        std::uint32_t time;
    } cases[] = {{1200, 3400}, {9600, 500}, {19200, 300}, {38400, 300}, {100, 13300}, {2400, 1700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SetB16(m, 0x10D0, c.speed);
        Run();
        EXPECT_EQ(GetB32(m, 0x10D6), c.time);
    }
}

TEST_F(ConformTest, FirstChannelInUse) {
    Run();
    // With every channel out of use, the first-in-use byte is 0xFF. With channels 5 and 9 in use,
    // it is 5.
    EXPECT_EQ(m.GetByte(0x0097), 0xFF);
    m.SetByte(608 + 18 * 5 + 12, 0x00);
    m.SetByte(608 + 18 * 9 + 12, 0x00);
    Run();
    EXPECT_EQ(m.GetByte(0x0097), 5);
}

TEST_F(ConformTest, TheStatusQueryNumberStaysAndItsFlagFollows) {
    t.SetByte(0x00B6, 3);
    for (int query : {0, 1, 5}) {
        SCOPED_TRACE(query);
        m.SetByte(0x00B6, static_cast<std::uint8_t>(query));
        Run();
        EXPECT_EQ(m.GetByte(0x00B6), query);
        // The query number set in m survives, not the template's 3. The flag at 0x0099 is 2 only
        // for query 1 and is 1 otherwise, including for 0.
        EXPECT_EQ(m.GetByte(0x0099), query == 1 ? 2 : 1);
    }
}

TEST_F(ConformTest, ChannelsInUseKeepTheirFieldsAndTakeTheRestFromTheTemplate) {
    // Offset 14 of the channel is not a field, so even an in-use channel takes the template's 0x77
    // there instead of its own 0x12.
    t.SetByte(608 + 14, 0x77);  // a byte no field covers
    int a = 608;
    SetB32(m, a, 146025000);
    SetB32(m, a + 4, 146025000);
    m.SetByte(a + 8, 0x00);
    m.SetByte(a + 9, 3);
    m.SetByte(a + 12, 0x41);  // in use, inhibited, power 1
    m.SetByte(a + 14, 0x12);
    // The frequency written into channel 1 is replaced by the template's bytes, which are 0 here.
    SetB32(m, a + 18, 999);  // channel 1 not in use: back to the template
    Run();
    ListRecord r = ReadRecord(1, 0, m);
    EXPECT_TRUE(r.inUse);
    EXPECT_EQ(r.rxHz, 146025000u);
    EXPECT_TRUE(r.txInhibit);
    EXPECT_EQ(r.rxTone.ctcssIndex, 3);
    EXPECT_EQ(m.GetByte(a + 14), 0x77);
    EXPECT_EQ(GetB32(m, a + 18), 0u);
}

TEST_F(ConformTest, AreaAddressTypesExchangeForOldRevisions) {
    auto setAad = [&](int k, int type, int value) {
        m.SetByte(3914 + 2 * k, static_cast<std::uint8_t>((type << 6) | (value >> 8)));
        m.SetByte(3915 + 2 * k, static_cast<std::uint8_t>(value));
    };
    for (int revision : {0, 1, 2}) {
        SCOPED_TRACE(revision);
        // Each revision starts from a fresh m. Revisions 0 and 1 swap area types 1 and 3, while 2
        // leaves them alone.
        SetUp();
        t.SetByte(0x12E5, 0xAB);
        m.SetByte(0x12E5, 0x01);
        m.SetByte(3913, 3);
        setAad(0, 1, 7);
        setAad(1, 3, 9);
        setAad(2, 2, 11);
        // Entry 5 lies past the count of 3, so its bytes come from the template, which are zeros
        // here.
        setAad(5, 1, 13);  // beyond the count: the template's entry
        m.SetByte(0x112F, static_cast<std::uint8_t>(revision));
        Run();
        bool exchanged = revision < 2;
        EXPECT_EQ(ReadRecord(2, 0, m).type, exchanged ? 3 : 1);
        EXPECT_EQ(ReadRecord(2, 1, m).type, exchanged ? 1 : 3);
        EXPECT_EQ(ReadRecord(2, 2, m).type, 2);
        EXPECT_EQ(ReadRecord(2, 0, m).value, 7);
        EXPECT_EQ(m.GetByte(3914 + 10), 0);
        // Byte 0x12E5 is reset from the template only for revision 0. Afterwards every run leaves
        // revision 2 at 0x112F and 1 at 0x112E.
        EXPECT_EQ(m.GetByte(0x12E5), revision == 0 ? 0xAB : 0x01);
        EXPECT_EQ(m.GetByte(0x112F), 2);
        EXPECT_EQ(m.GetByte(0x112E), 1);
    }
}

TEST_F(ConformTest, ListsPastTheirCountsTakeTheTemplate) {
    for (int a = 0x0F4A; a < 0x0F4A + 200; ++a) {
        m.SetByte(a, 0x55);
        t.SetByte(a, 0x22);
    }
    // A count of 3 keeps the first six bytes of the list (offsets 0 to 5), and every later byte of
    // the 200 comes from the template.
    m.SetByte(0x0F49, 3);
    Run();
    EXPECT_EQ(m.GetByte(0x0F4A + 5), 0x55);
    EXPECT_EQ(m.GetByte(0x0F4A + 6), 0x22);
    EXPECT_EQ(m.GetByte(0x0F4A + 199), 0x22);
}

TEST_F(ConformTest, CommentsIdentificationAndPrefixes) {
    m.SetByte(0x0240 + 3, '\n');
    m.SetByte(0x0250 + 15, 0xC8);
    t.SetByte(0x0001, 0x24);
    t.SetByte(0x000B, 0x03);
    m.SetByte(0x000B, 0x04);
    m.SetByte(0x0D2C, 9);
    m.SetByte(0x0D37, 2);
    Run();
    // A newline and the byte 0xC8 in the comments both become blanks.
    EXPECT_EQ(m.GetByte(0x0243), ' ');
    EXPECT_EQ(m.GetByte(0x025F), ' ');
    EXPECT_EQ(m.GetByte(0x0001), 0x24);
    // 0x000B ends as 0x07, which holds the bits of both the template's 0x03 and the image's 0x04.
    EXPECT_EQ(m.GetByte(0x000B), 0x07);
    // The prefix 9 at 0x0D2C appears as the character '9' (0x39) at 0x0013.
    EXPECT_EQ(m.GetByte(0x0013), 0x39);
    EXPECT_EQ(m.GetByte(0x0D38), 9);  // MPT: every group entry carries the own prefix
    EXPECT_EQ(m.GetByte(0x0D38 + 4 * 15), 9);
    EXPECT_EQ(m.GetByte(0x0EB9), 9);
}

TEST_F(ConformTest, DialledAddressesAreRecomputed) {
    // Own group fleet base 200 (fleet number 2100), two-digit groups 90-99, prefix 5.
    SetB16(m, 3516, 200);
    SetB16(m, 3520, 99);
    m.SetByte(0x0D2C, 5);
    // The call memory at 0x09BC keeps its digits in bytes 12 to 27. 0x95 starts it with the digits
    // 9 and 5.
    int e = 0x09BC;
    for (int k = 12; k < 28; ++k) m.SetByte(e + k, 0xFF);
    m.SetByte(e + 12, 0x95);
    Run();
    EXPECT_EQ(m.GetByte(e + 28), 5);
    // Group 95 among groups 90 to 99 is the sixth, so the ident is the group base 200 plus 5. The
    // prefix 5 is written just before it.
    EXPECT_EQ(GetB16(m, e + 29), 205);
}

// Steps by model, each case a setup on the image (m) and the template (t) and one byte it must
// give: the CPS branches and the derived fields no other case pins down.
TEST_F(ConformTest, StepsOfBothModelsByteByByte) {
    using Setup = void (*)(cmcEeprom & m, cmcEeprom & t);
    struct Case {
        const char* step;
        int model;
        Setup setup;
        int address;
        std::uint8_t expected;
    };
    // No call memory starts with a digit: every first dialled digit is 15.
    static const Setup noMemories = [](cmcEeprom& m, cmcEeprom&) {
        for (int i = 0; i < 24; ++i) m.SetByte(0x06E0 + 31 * i, 0xFF);
    };
    const Case cases[] = {
        {"6: no call memory in use gives 0", kModelMpt, noMemories, 0x0098, 0},
        {"6: the first call memory with a digit", kModelCps,
         [](cmcEeprom& m, cmcEeprom& t) {
             noMemories(m, t);
             m.SetByte(0x06E0 + 31 * 3, 0x2F);
             m.SetByte(0x06E0 + 31 * 7, 0x1F);
         },
         0x0098, 3},
        {"7: a status query number of 1 gives 2", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x00B6, 1); }, 0x0099, 2},
        {"7: any other status query number gives 1", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x00B6, 5); }, 0x0099, 1},
        {"7: the status query number is the user's, not the template's", kModelMpt,
         [](cmcEeprom& m, cmcEeprom& t) {
             t.SetByte(0x00B6, 5);
             m.SetByte(0x00B6, 9);
         },
         0x00B6, 9},
        {"16: MAP27 product, high byte", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x10E8, 3);
             SetB32(m, 0x10DE, 100);  // 3 x 100 + 1000 = 0x514
         },
         0x10E4, 0x05},
        {"16: MAP27 product, low byte", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x10E8, 3);
             SetB32(m, 0x10DE, 100);
         },
         0x10E5, 0x14},
        {"16: MAP27 product wraps in 32 bits", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x10E8, 0xFF);
             SetB32(m, 0x10DE, 0xFFFFFFFFu);  // -255 + 1000 = 0x2E9
         },
         0x10E2, 0x00},
        {"16: MAP27 product wraps, low byte", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x10E8, 0xFF);
             SetB32(m, 0x10DE, 0xFFFFFFFFu);
         },
         0x10E5, 0xE9},
        {"17: template byte 0x20 gives 1", kModelMpt,
         [](cmcEeprom&, cmcEeprom& t) { t.SetByte(0x10CF, 0x20); }, 0x10E6, 1},
        {"17: a template byte below 16 gives 0xFF", kModelCps,
         [](cmcEeprom&, cmcEeprom& t) { t.SetByte(0x10CF, 0x0F); }, 0x10E6, 0xFF},
        {"20: the 64 bytes at 0x0D79 are cleared (first)", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) {
             for (int a = 0x0D79; a <= 0x0DB8; ++a) m.SetByte(a, 0xAA);
         },
         0x0D79, 0},
        {"20: the 64 bytes at 0x0D79 are cleared (last)", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) {
             for (int a = 0x0D79; a <= 0x0DB8; ++a) m.SetByte(a, 0xAA);
         },
         0x0DB8, 0},
        {"20: 0x0DB9 is the template's", kModelMpt,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x0DB9, 0xAA);
             t.SetByte(0x0DB9, 0x01);
         },
         0x0DB9, 0x01},
        {"21: CPS takes the whole 5-digit list from the template", kModelCps,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x0DC2, 40);
             m.SetByte(0x0DC3, '7');
             t.SetByte(0x0DC3, '1');
         },
         0x0DC3, '1'},
        {"21: MPT keeps 5-digit entries below the count", kModelMpt,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x0DC2, 1);
             m.SetByte(0x0DC3, '7');
             t.SetByte(0x0DC3, '1');
         },
         0x0DC3, '7'},
        {"22: MPT puts the own prefix at 0x0EB6", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x0D2C, 9); }, 0x0EB6, 9},
        {"22: CPS leaves 0x0EB6", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x0D2C, 9);
             m.SetByte(0x0EB6, 4);
         },
         0x0EB6, 4},
        {"25: MPT takes 0x1014 from the template", kModelMpt,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x1014, 0xF0);
             t.SetByte(0x1014, 0x01);
         },
         0x1014, 0x01},
        {"25: CPS takes only bit 0 of 0x1014", kModelCps,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x1014, 0xF0);
             t.SetByte(0x1014, 0x01);
         },
         0x1014, 0xF1},
        {"18: MPT takes 0x10F1 from the template", kModelMpt,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x10F1, 0x33);
             t.SetByte(0x10F1, 0x44);
         },
         0x10F1, 0x44},
        {"18: CPS keeps 0x10F1", kModelCps,
         [](cmcEeprom& m, cmcEeprom& t) {
             m.SetByte(0x10F1, 0x33);
             t.SetByte(0x10F1, 0x44);
         },
         0x10F1, 0x33},
        {"26: a preferred NDD length above 9 is cut to 9", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x102B, 4);
             m.SetByte(0x102C + 2, 12);
         },
         0x102C + 2, 9},
        {"26: a preferred NDD priority of 0 becomes 1", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) {
             m.SetByte(0x102B, 4);
             m.SetByte(0x102C + 3, 0);
         },
         0x102C + 3, 1},
        {"27: bit 10 of the word at 0x105B is cleared", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x105B, 0x04); }, 0x105B, 0x00},
        {"27: CPS takes bits 9 and 3 from the template", kModelCps,
         [](cmcEeprom& m, cmcEeprom& t) {
             SetB16(m, 0x105B, 0x0000);
             SetB16(t, 0x105B, 0x0208);
         },
         0x105C, 0x08},
        {"28: MPT turns 2 at 0x1058 into 0", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x1058, 2); }, 0x1058, 0},
        {"28: CPS keeps 2 at 0x1058", kModelCps, [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x1058, 2); },
         0x1058, 2},
        {"28: CPS turns 1 at 0x1058 into 0", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x1058, 1); }, 0x1058, 0},
        {"30: 1 x 106.7 + 500 rounds up to 607", kModelMpt,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x1063, 1); }, 0x1023, 607 & 0xFF},
        {"30: 2 x 106.7 + 500 rounds down to 713", kModelCps,
         [](cmcEeprom& m, cmcEeprom&) { m.SetByte(0x1063, 2); }, 0x1023, 713 & 0xFF},
    };
    // Every case clears t and then reruns SetUp. Template bytes set by one case's setup therefore
    // never reach the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        t.Fill(0);
        SetUp();
        c.setup(m, t);
        Run(c.model);
        EXPECT_EQ(m.GetByte(c.address), c.expected);
    }
}

TEST_F(ConformTest, ConformTellsTheApplicationToCheck) {
    // The application's warning check is counted, so the test can see that Conform asks for it
    // exactly once.
    struct App : indAppState {
        int checks = 0;
        void ScheduleWarningCheck() override { ++checks; }
    } app;
    app.TemplateImage.Assign(t);
    // Conform works on the app's main image against its template. Its result shows in the revision
    // byte taken from the template, which is 2.
    Conform(app);
    EXPECT_EQ(app.checks, 1);
    EXPECT_EQ(app.MainImage.GetByte(0x112F), 2);
}

}  // namespace
}  // namespace klr
