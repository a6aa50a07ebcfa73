// Conformance steps on small images: derived fields, template resets and the data revision
// migration.
#include "model/conform.h"

#include <gtest/gtest.h>

#include "model/app_state.h"
#include "model/image_fields.h"
#include "model/list_record.h"

namespace klr {
namespace {

class ConformTest : public testing::Test {
protected:
    void SetUp() override {
        // A template whose channels are not in use and whose revision is 2.
        for (int k = 0; k < 32; ++k) t.SetByte(608 + 18 * k + 12, 0x80);
        t.SetByte(0x112F, 2);
        m.Assign(t);
    }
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
        EXPECT_EQ(m.GetByte(0x0099), query == 1 ? 2 : 1);
    }
}

TEST_F(ConformTest, ChannelsInUseKeepTheirFieldsAndTakeTheRestFromTheTemplate) {
    t.SetByte(608 + 14, 0x77);  // a byte no field covers
    int a = 608;
    SetB32(m, a, 146025000);
    SetB32(m, a + 4, 146025000);
    m.SetByte(a + 8, 0x00);
    m.SetByte(a + 9, 3);
    m.SetByte(a + 12, 0x41);  // in use, inhibited, power 1
    m.SetByte(a + 14, 0x12);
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
        SetUp();
        t.SetByte(0x12E5, 0xAB);
        m.SetByte(0x12E5, 0x01);
        m.SetByte(3913, 3);
        setAad(0, 1, 7);
        setAad(1, 3, 9);
        setAad(2, 2, 11);
        setAad(5, 1, 13);  // beyond the count: the template's entry
        m.SetByte(0x112F, static_cast<std::uint8_t>(revision));
        Run();
        bool exchanged = revision < 2;
        EXPECT_EQ(ReadRecord(2, 0, m).type, exchanged ? 3 : 1);
        EXPECT_EQ(ReadRecord(2, 1, m).type, exchanged ? 1 : 3);
        EXPECT_EQ(ReadRecord(2, 2, m).type, 2);
        EXPECT_EQ(ReadRecord(2, 0, m).value, 7);
        EXPECT_EQ(m.GetByte(3914 + 10), 0);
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
    EXPECT_EQ(m.GetByte(0x0243), ' ');
    EXPECT_EQ(m.GetByte(0x025F), ' ');
    EXPECT_EQ(m.GetByte(0x0001), 0x24);
    EXPECT_EQ(m.GetByte(0x000B), 0x07);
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
    int e = 0x09BC;
    for (int k = 12; k < 28; ++k) m.SetByte(e + k, 0xFF);
    m.SetByte(e + 12, 0x95);
    Run();
    EXPECT_EQ(m.GetByte(e + 28), 5);
    EXPECT_EQ(GetB16(m, e + 29), 205);
}

TEST_F(ConformTest, ConformTellsTheApplicationToCheck) {
    struct App : indAppState {
        int checks = 0;
        void ScheduleWarningCheck() override { ++checks; }
    } app;
    app.TemplateImage.Assign(t);
    Conform(app);
    EXPECT_EQ(app.checks, 1);
    EXPECT_EQ(app.MainImage.GetByte(0x112F), 2);
}

}  // namespace
}  // namespace klr
