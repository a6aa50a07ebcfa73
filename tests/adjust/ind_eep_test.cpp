// Channel readout and the parameter page from the image.
#include "adjust/ind_eep.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

// Channel 2's record starts at 644 and is read back under the name "3". Its first eight bytes are
// the receive and transmit frequencies.
TEST(IndEep, ChannelRecord) {
    clsCmcEeprom eep;
    const int at = clsIndEep_RigR51M::ChannelAddress(2);
    ASSERT_EQ(at, 644);
    eep.WriteBlock(at, {0x08, 0x1B, 0x93, 0xA8, 0x08, 0x1C, 0x87, 0xCC});  // 136.025 / 136.0875 MHz
    eep.WriteByte(at + 12, 0x03);
    eep.WriteByte(at + 13, 0x80);
    clsIndEep_RigR51M ind(eep);
    EXPECT_EQ(ind.RigR51MEep_GetChName(2), "3");
    EXPECT_EQ(Mhz3(ind.RigR51MEep_GetChFreqRxReal(2)), "136.025");
    EXPECT_EQ(Mhz5(ind.RigR51MEep_GetChFreqTxReal(2)), "136.08750MHz");
    EXPECT_EQ(PowerName(ind.RigR51MEep_GetChRFPower(2)), "Low1");
    EXPECT_TRUE(ind.RigR51MEep_GetChMode(2));
    EXPECT_TRUE(ind.RigR51MEep_GetChAppear(2));
    // Rewriting byte 12 from 0x03 to 0x81 changes the power name and also turns appearance off, so
    // both readings come from this byte.
    eep.WriteByte(at + 12, 0x81);
    EXPECT_EQ(PowerName(ind.RigR51MEep_GetChRFPower(2)), "Low2");
    EXPECT_FALSE(ind.RigR51MEep_GetChAppear(2));
}

// Byte 79 shows as POW HI 200, and 0xF0 at 68 shows as its signed value -16. 0x5A at 87 appears as
// 90, and 0x60 at 92 yields a base of 136 MHz.
TEST(IndEep, ParameterPage) {
    clsCmcEeprom eep;
    eep.WriteByte(48, 0x13);
    eep.WriteByte(92, 0x60);
    eep.WriteByte(79, 200);
    eep.WriteByte(68, 0xF0);
    eep.WriteByte(87, 0x5A);
    clsIndEep_RigR51M ind(eep);
    EXPECT_EQ(ind.ReadBaseFreqBlock(), 136000000.0);
    const std::string page = ind.RigR51MEep_DispPara();
    EXPECT_EQ(page.substr(0, page.find('\n')), "                 POW HI Level: 200");
    EXPECT_NE(page.find("\n                 BPF T1 Level: -16\n"), std::string::npos);
    EXPECT_NE(page.find("\n               Base Frequency: 136.000MHz\n"), std::string::npos);
    EXPECT_NE(page.find("\n                RSSI L2 Level: 90\n"), std::string::npos);
    EXPECT_NE(page.find("       EEPROM Data\n0000: 00"), std::string::npos);

    eep.WriteByte(92, 0x6A);  // not two decimal digits
    EXPECT_LT(ind.ReadBaseFreqBlock(), 0);
    // A negative base frequency is printed as --- instead of a number.
    EXPECT_NE(ind.RigR51MEep_DispPara().find("Base Frequency: ---MHz"), std::string::npos);
}

}  // namespace
}  // namespace klr
