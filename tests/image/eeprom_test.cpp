// The clone image: sizing, guarded block copies, comparison and the fatal address check.
#include "image/eeprom.h"

#include <gtest/gtest.h>

namespace klr {
namespace {

// SetSize with the size the image already has keeps the same buffer, so the Data pointer is
// unchanged, but it still zeroes every byte. Filling with 0xAB first shows that the clear really
// happens.
TEST(Eeprom, SameSizeResizeKeepsStorageAndClears) {
    cmcEeprom image(kImageSize);
    image.Fill(0xAB);
    const std::uint8_t* before = image.Data();
    image.SetSize(kImageSize);
    EXPECT_EQ(image.Data(), before);
    EXPECT_EQ(image.GetByte(0), 0);
    EXPECT_EQ(image.GetByte(kImageSize - 1), 0);
}

// A size of zero or a negative size both leave an empty image with a null Data pointer. Fill then
// has nothing to touch, and the result compares equal to a default-constructed image.
TEST(Eeprom, EmptyImages) {
    for (int n : {0, -5}) {
        SCOPED_TRACE(n);
        cmcEeprom image(16);
        image.SetSize(n);
        EXPECT_EQ(image.Size(), 0);
        EXPECT_EQ(image.Data(), nullptr);
        image.Fill(1);
        EXPECT_TRUE(image.Equals(cmcEeprom()));
    }
}

// A block is copied only when every address from address to address+count-1 lies inside the image.
// For example, 8190 with 3 bytes would reach 8192, so the whole copy is dropped rather than cut
// short. A count of 0 copies nothing.
TEST(Eeprom, BlockCopiesIgnoreRequestsOutsideTheImage) {
    const std::uint8_t src[3] = {1, 2, 3};
    struct Case {
        int address;
        int count;
        bool written;
    } cases[] = {{8190, 3, false}, {8189, 3, true}, {-1, 3, false}, {0, 0, false}, {8192, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        cmcEeprom image(kImageSize);
        image.WriteBlock(c.address, src, c.count);
        // Byte 8191 can only change in the 8189 case, so it shows whether the write happened.
        EXPECT_EQ(image.GetByte(8191) == 3, c.written);
        std::uint8_t dst[3] = {9, 9, 9};
        image.ReadBlock(c.address, dst, c.count);
        // ReadBlock follows the same bounds rule, so dst keeps its 9s exactly when the write was
        // refused.
        EXPECT_EQ(dst[0] == 9, !c.written);
    }
}

// Equals checks the sizes before the bytes, so images of different sizes never match, even when
// their contents agree.
TEST(Eeprom, EqualsNeedsSameSizeAndBytes) {
    cmcEeprom a(16), b(32);
    EXPECT_FALSE(a.Equals(b));  // a is a zero prefix of b
    b.SetSize(16);
    EXPECT_TRUE(a.Equals(b));
    b.SetByte(15, 1);
    EXPECT_FALSE(a.Equals(b));
    a.Assign(b);
    EXPECT_TRUE(a.Equals(b));
}

// GetByte and SetByte do not clip the address. Any address outside the image ends the process with
// status 3, and the message names the method that was called.
TEST(EepromDeathTest, AddressOutsideImageEndsTheProgram) {
    cmcEeprom image(kImageSize);
    EXPECT_EXIT(image.GetByte(kImageSize), testing::ExitedWithCode(3),
                "Out of EEPROM image address \\(GetByte\\)");
    EXPECT_EXIT(image.GetByte(-1), testing::ExitedWithCode(3), "GetByte");
    EXPECT_EXIT(image.SetByte(kImageSize, 0), testing::ExitedWithCode(3),
                "Out of EEPROM image address \\(SetByte\\)");
}

}  // namespace
}  // namespace klr
