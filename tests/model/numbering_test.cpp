// MPT 1327 numbering: both schemes' conversions, checks, dialled texts and dialled digit fields.
#include <gtest/gtest.h>

#include <array>

#include "model/dialled_number.h"
#include "model/image_fields.h"
#include "model/unit_number.h"

namespace klr {
namespace {

UnitNumber CpsWithClassEnds(int a, int b, int c) {
    UnitNumber u(kSchemeCps);
    u.SetClassEnds(a, b, c);
    return u;
}

TEST(CpsNumbering, IdentsOfTheLargeAndRestClasses) {
    UnitNumber u = CpsWithClassEnds(1, 1, 1);
    struct Case {
        int ident, fleet, member;
    } cases[] = {
        {1, 20, 200},         {700, 20, 899},       {701, 20, 900},  {800, 20, 999},
        {801, 21, 900},       {810, 21, 909},       {811, 26, 200},  {811 + 117, 26, 317},
        {811 + 118, 26, 900}, {811 + 134, 26, 916}, {8100, 79, 916},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        int f = 0, n = 0;
        u.IdentToFleet(c.ident, f, n);
        EXPECT_EQ(f, c.fleet);
        EXPECT_EQ(n, c.member);
        EXPECT_EQ(u.FleetToIdent(c.fleet, c.member), c.ident);
    }
    EXPECT_EQ(u.fleetLo[3], 26);
    EXPECT_EQ(u.fleetHi[3], 79);
    EXPECT_EQ(u.identEnd[1], 0);  // empty middle class
}

TEST(CpsNumbering, PairsThatDoNotExistGiveNoIdent) {
    UnitNumber u = CpsWithClassEnds(1, 1, 1);
    EXPECT_EQ(u.FleetToIdent(21, 200), 0);  // the odd fleet of a block has groups only
    EXPECT_EQ(u.FleetToIdent(21, 910), 0);  // and only ten of them
    EXPECT_EQ(u.FleetToIdent(22, 200), 0);  // between the classes
    EXPECT_EQ(u.FleetToIdent(80, 200), 0);  // beyond the last fleet
    EXPECT_EQ(u.FleetToIdent(26, 318), 0);  // beyond the individuals of a rest fleet
    EXPECT_EQ(u.FleetToIdent(20, 150), 0);
}

TEST(CpsNumbering, ClassEndsAreLimitedAndNonDecreasing) {
    UnitNumber u = CpsWithClassEnds(12, 3, 2);
    EXPECT_EQ(u.classEnd[0], 10);
    EXPECT_EQ(u.classEnd[1], 10);
    EXPECT_EQ(u.classEnd[2], 10);
    EXPECT_EQ(u.classEnd[3], 10);
    UnitNumber m = CpsWithClassEnds(0, 2, 3);  // middle class only, blocks 0-1, then small
    EXPECT_EQ(m.fleetLo[1], 20);
    EXPECT_EQ(m.fleetHi[1], 23);
    int f = 0, n = 0;
    m.IdentToFleet(406, f, n);  // second middle fleet starts at 406
    EXPECT_EQ(f, 21);
    EXPECT_EQ(n, 200);
    m.IdentToFleet(1621, f, n);  // first small fleet of block 2
    EXPECT_EQ(f, 26);
    EXPECT_EQ(n, 200);
}

TEST(CpsNumbering, KindCheckFollowsTheMember) {
    UnitNumber u = CpsWithClassEnds(1, 1, 1);
    u.kind = kKindIndividual;
    u.SetFromIdent(700);
    EXPECT_TRUE(u.numberValid);
    u.SetFromIdent(701);
    EXPECT_FALSE(u.numberValid);
    u.kind = kKindGroup;
    EXPECT_TRUE(u.NumberOk());
    u.kind = kKindEither;
    EXPECT_TRUE(u.NumberOk());
    u.SetFromIdent(0);  // limited to 1 for the fleet, but ident 0 is no number
    EXPECT_FALSE(u.numberValid);
    u.SetFromIdent(8101);  // limited to 8100 (79/916) for the fleet, but past the plan's end
    EXPECT_FALSE(u.numberValid);
}

TEST(CpsNumbering, ParseDialledTakesThreeFiveOrEightDigits) {
    UnitNumber u = CpsWithClassEnds(1, 1, 1);
    u.indBase = 20;
    u.grpBase = 21;
    u.SetPrefix(5);
    EXPECT_TRUE(u.ParseDialled("20020200", kKindEither));
    EXPECT_EQ(u.prefix, 0);
    EXPECT_EQ(u.fleet, 20);
    EXPECT_EQ(u.member, 200);
    EXPECT_EQ(u.ident, 1);
    EXPECT_TRUE(u.PrefixOk() && u.NumberOk());

    EXPECT_TRUE(u.ParseDialled("21 905", kKindGroup));
    EXPECT_EQ(u.ident, 806);
    EXPECT_EQ(u.prefix, 0);  // kept from before

    EXPECT_TRUE(u.ParseDialled("903", kKindEither));  // 900s go to the group fleet
    EXPECT_EQ(u.fleet, 21);
    EXPECT_EQ(u.ident, 804);
    EXPECT_TRUE(u.ParseDialled("250", kKindEither));
    EXPECT_EQ(u.fleet, 20);
    EXPECT_EQ(u.ident, 51);

    for (const char* bad : {"2020", "2a020", "", "123456789", "20-200"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(u.ParseDialled(bad, kKindEither));
        EXPECT_EQ(u.ident, 51);
    }
}

TEST(MptNumbering, FleetNumbersAndMembers) {
    UnitNumber u(kSchemeMpt);
    u.SetDialled(2010, 25);  // two-digit individuals start at 20
    EXPECT_EQ(u.fleet, 20);
    EXPECT_EQ(u.member, 5);
    EXPECT_EQ(u.ident, 25);
    EXPECT_EQ(u.ShownFleet(), 2010);
    EXPECT_EQ(u.ShownMember(), 25);
    u.fleet = 21;
    EXPECT_EQ(u.ShownFleet(), 2010);
}

void MptImage(cmcEeprom& m, int indBase, int grpBase, int hi, int hg) {
    m.SetSize(kImageSize);
    SetB16(m, kIndBaseAddr, indBase);
    SetB16(m, kGrpBaseAddr, grpBase);
    SetB16(m, kHighestIndAddr, hi);
    SetB16(m, kHighestGrpAddr, hg);
}

TEST(MptNumbering, MemberChecksAgainstTheOwnFleet) {
    cmcEeprom m;
    MptImage(m, 20, 200, 69, 99);
    struct Case {
        int kind, member;
        bool ok;
    } cases[] = {
        {kKindIndividual, 20, true},  {kKindIndividual, 69, true},
        {kKindIndividual, 70, false},  // offset 50 fits, ident 70 passes indMax 69
        {kKindIndividual, 19, false}, {kKindGroup, 90, true},
        {kKindGroup, 99, true},       {kKindGroup, 100, false},
        {kKindGroup, 89, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.member);
        UnitNumber u(kSchemeMpt, c.kind, m);
        u.SetMember(c.kind == kKindGroup ? u.grpBase : u.indBase, c.member);
        EXPECT_EQ(u.numberValid, c.ok);
    }
    cmcEeprom big;
    MptImage(big, 1000, 3000, 899, 998);
    UnitNumber three(kSchemeMpt, kKindIndividual, big);
    EXPECT_TRUE(three.threeDigit);
    EXPECT_EQ(three.indMax, 1699);
    three.SetMember(1000, 899);
    EXPECT_TRUE(three.numberValid);
    three.SetMember(1000, 900);
    EXPECT_FALSE(three.numberValid);
}

TEST(NumberingDeathTest, SchemeSpecificConversionsUnderTheOtherSchemeAreFaults) {
    EXPECT_EXIT(UnitNumber(kSchemeMpt).SetFromIdent(5), testing::ExitedWithCode(3), "SetBy_ID");
    EXPECT_EXIT(UnitNumber(kSchemeCps).SetFromFleetAndIdent(2, 5), testing::ExitedWithCode(3),
                "SetBy_FNRealID");
}

// Packs a digit string (with '*' and '#') into a 16-byte field filled with 15.
std::array<std::uint8_t, 16> Digits(const std::string& text, int filler = 15) {
    std::array<std::uint8_t, 16> f{};
    for (int i = 0; i < 32; ++i) SetNibble(f.data(), i, filler);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        SetNibble(f.data(), static_cast<int>(i), c == '*' ? 10 : c == '#' ? 11 : c - '0');
    }
    return f;
}

TEST(DecodeDialled, MptDigitStrings) {
    cmcEeprom m;
    MptImage(m, 20, 200, 69, 99);  // own group fleet 2100, two-digit groups
    m.SetByte(kOwnPrefixAddr, 5);
    struct Case {
        const char* digits;
        bool valid;
        int prefix, ident;
    } cases[] = {
        {"", true, 0, 0},
        {"95", true, 5, 205},          // member of the own group fleet
        {"950", false, 0, 0},          // three digits where the fleet has two
        {"2100905", true, 5, 205},     // fleet 2100, three-digit member
        {"210095", true, 5, 205},      // fleet 2100, two-digit member
        {"210210095", true, 10, 205},  // shown prefix 210 first
        {"3280095", false, 0, 0},      // seven digits: fleet 3280 is beyond 8100
        {"328210095", false, 0, 0},    // prefix 128
        {"12345", false, 0, 0},
        {"9*5", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        auto f = Digits(c.digits);
        DialledAddress a = DecodeDialled(f.data(), true, kSchemeMpt, m);
        EXPECT_EQ(a.valid, c.valid);
        EXPECT_EQ(a.prefix, c.prefix);
        EXPECT_EQ(a.ident, c.ident);
    }
}

TEST(DecodeDialled, CpsAndTheFillerAfterTheDigits) {
    cmcEeprom m(kImageSize);
    m.SetByte(kCpsClassEndAddr, 1);
    m.SetByte(kCpsClassEndAddr + 1, 1);
    m.SetByte(kCpsClassEndAddr + 2, 1);
    m.SetByte(kCpsGrpFleetAddr, 21);
    auto f = Digits("905", 0);  // zeros after the digits are digits too
    DialledAddress a = DecodeDialled(f.data(), false, kSchemeCps, m);
    EXPECT_FALSE(a.valid);  // 32 digits do not parse

    f = Digits("905");
    SetNibble(f.data(), 5, 3);  // a digit after the first filler is dropped
    a = DecodeDialled(f.data(), false, kSchemeCps, m);
    EXPECT_TRUE(a.valid);
    EXPECT_EQ(a.ident, 806);
    EXPECT_EQ(GetNibble(f.data(), 5), 15);

    f = Digits("12*3");  // without star and hash, '*' ends the digits
    a = DecodeDialled(f.data(), false, kSchemeCps, m);
    EXPECT_FALSE(a.valid);
    EXPECT_EQ(GetNibble(f.data(), 2), 15);
    EXPECT_EQ(GetNibble(f.data(), 3), 15);
}

}  // namespace
}  // namespace klr
