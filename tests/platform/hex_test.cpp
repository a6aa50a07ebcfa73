// Hex digits: values of either case, hex text with separators and an odd digit, bytes as text.
#include "platform/hex.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

// HexDigitValue accepts 0-9, A-F and a-f, while UpperHexDigitValue rejects lower case. Both give
// -1 for anything else, including the ASCII neighbours of the digit and letter ranges ('/', ':',
// '@', '`').
TEST(HexText, DigitValuesOfEitherCaseOrUpperOnly) {
    struct Case {
        char c;
        int value;
        int upperValue;
    };
    const Case cases[] = {
        {'0', 0, 0},   {'9', 9, 9},   {'A', 10, 10}, {'F', 15, 15},  {'a', 10, -1},
        {'f', 15, -1}, {'G', -1, -1}, {'g', -1, -1}, {'/', -1, -1},  {':', -1, -1},
        {'@', -1, -1}, {'`', -1, -1}, {' ', -1, -1}, {'\0', -1, -1}, {'\xC1', -1, -1},
    };
    for (const Case& c : cases) {
        // The character goes through unsigned char first, so '\xC1' is traced as 193 rather than
        // as a negative value where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(HexDigitValue(c.c), c.value);
        EXPECT_EQ(UpperHexDigitValue(c.c), c.upperValue);
    }
}

// HexTextToBytes drops every character that is not a hex digit and pairs the digits that remain,
// so a separator never splits a pair. A digit left over at the end becomes the high nibble of a
// final byte: "123" gives 0x12 and then 3 shifted up to 0x30.
TEST(HexText, PairsSkipOtherCharactersAndALoneDigitIsAHighNibble) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"", {}},
        {" -\r\n", {}},
        {"24 57-0a\r", {0x24, 0x57, 0x0A}},
        {"123", {0x12, 0x30}},
        {"a b-1 F", {0xAB, 0x1F}},
        {"f", {0xF0}},
        {"FEFE EE EF", {0xFE, 0xFE, 0xEE, 0xEF}},
        {"0g0", {0x00}},  // a non-digit between two digits does not split the pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexTextToBytes(c.text), c.bytes);
    }
}

TEST(HexText, ByteAsTwoUpperCaseDigits) {
    EXPECT_EQ(ByteToHex(0x00), "00");
    EXPECT_EQ(ByteToHex(0x0A), "0A");
    EXPECT_EQ(ByteToHex(0xF1), "F1");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
    // Every byte value must survive a round trip: its two-digit text must parse back to exactly
    // one byte with the same value.
    for (int b = 0; b < 256; ++b) {
        const std::vector<std::uint8_t> back = HexTextToBytes(ByteToHex(static_cast<std::uint8_t>(b)));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], b);
    }
}

}  // namespace
}  // namespace klr
