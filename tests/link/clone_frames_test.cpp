// Clone frames: the bytes built for the radio and the checks applied to what comes back.
#include "link/clone_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klr {
namespace {

// Copies a buffer into a std::string for comparison with byte literals.
std::string Str(const cmcBuff& b) { return std::string(reinterpret_cast<const char*>(b.Data()), b.Length()); }

// Copies the string's bytes into a buffer so frames can be built from literal text.
cmcBuff Bytes(const std::string& s) {
    cmcBuff b;
    b.Append(reinterpret_cast<const std::uint8_t*>(s.data()), static_cast<int>(s.size()));
    return b;
}

// A frame as the receiver holds it: FE EF EE, command, body.
cmcBuff Received(std::uint8_t command, const std::string& body) {
    return Bytes(std::string("\xFE\xEF\xEE") + char(command) + body);
}

// The body is ASCII hex: a 4-digit address, a 2-digit count, the data, then a 2-digit checksum.
// For 0x0080 and 16 zero bytes the sum is 0x00+0x80+0x10 = 0x90, so the checksum is 0x100-0x90 =
// 0x70.
TEST(CloneFrames, DataFrameAt0080CarriesItsChecksum) {
    std::uint8_t zeros[16] = {};
    EXPECT_EQ(DataFrameBody(0x0080, zeros, 16), "008010" + std::string(32, '0') + "70");
    cmcBuff frame;
    // 12 preambles come first, then FE FE, the EE EF direction bytes, the command, the hex body
    // and FD.
    BuildDataFrame(frame, 12, 0x0080, zeros, 16);
    EXPECT_EQ(Str(frame),
              std::string(12, '\xFE') + "\xFE\xFE\xEE\xEF\xE4" + "008010" + std::string(32, '0') + "70\xFD");

    // Whatever the data, address, count, data and checksum sum to 0 modulo 256.
    std::uint8_t data[5] = {0xFF, 0x12, 0xAB, 0x00, 0x7E};
    std::string body = DataFrameBody(0x1FFB, data, 5);
    // The data bytes are written as upper-case hex, two digits each, after the address and count.
    EXPECT_EQ(body.substr(0, 16), "1FFB05FF12AB007E");
    unsigned sum = 0;
    // Each two-digit hex pair in the body is added up as one byte.
    for (std::size_t i = 0; i < body.size(); i += 2) sum += std::stoul(body.substr(i, 2), nullptr, 16);
    EXPECT_EQ(sum % 256, 0u);
}

TEST(CloneFrames, EndFrameCountsModulo256) {
    cmcBuff frame;
    // 504 is 0x1F8, so only F8 is printed. 512 wraps to 00. Passing false leaves out the count
    // entirely.
    BuildEndFrame(frame, 504);
    EXPECT_EQ(Str(frame), std::string("\xFE\xFE\xEE\xEF\xE5") + "Zerk Inc.F8\xFD");
    BuildEndFrame(frame, 512);
    EXPECT_EQ(Str(frame), std::string("\xFE\xFE\xEE\xEF\xE5") + "Zerk Inc.00\xFD");
    BuildEndFrame(frame, 7, false);
    EXPECT_EQ(Str(frame), std::string("\xFE\xFE\xEE\xEF\xE5") + "Zerk Inc.\xFD");
}

TEST(CloneFrames, RequestsAndSpeedScripts) {
    cmcBuff frame;
    BuildRequest(frame, kCmdReadRequest, 48, kModelCode, 0);
    EXPECT_EQ(Str(frame),
              std::string(48, '\xFE') + "\xFE\xFE\xEE\xEF\xE2\x24\x57" + std::string(2, '\0') + "\xFD");

    std::string high = SpeedScript(true, kModelCode, 0);
    // rfind(..., 0) == 0 tests for a prefix. The script starts with port settings in parentheses,
    // and the hex text after ')' is the frame itself.
    ASSERT_EQ(high.rfind("(9600,N,8,1)", 0), 0u);
    cmcBuff bytes;
    AppendHexText(bytes, high.substr(high.find(')') + 1));
    EXPECT_EQ(Str(bytes),
              std::string(20, '\xFE') + "\xEE\xEF\xE8\x24\x57" + std::string(2, '\0') + "\x01\x30\x39\xFD");
    std::string normal = SpeedScript(false, kModelCode, 0);
    ASSERT_EQ(normal.rfind("(38400,N,8,1)", 0), 0u);
    EXPECT_NE(normal.find("01 3237 FD"), std::string::npos);

    cmcBuff odd;
    AppendHexText(odd, "a b-1 F");  // skips non-digits, lone last digit is a high nibble
    EXPECT_EQ(Str(odd), "\xAB\x1F");
    odd.Clear();
    // With an odd number of digits, the last one becomes a high nibble with a zero low nibble.
    AppendHexText(odd, "123");
    EXPECT_EQ(Str(odd), "\x12\x30");
}

TEST(CloneFrames, EnvelopeRestartsOnEveryFeAndLimitsLength) {
    FrameReceiver r;
    // The junk and its FD are ignored, since no frame is open. Each FE restarts the frame, which
    // drops the unfinished E4 frame. The held frame keeps one leading FE but not the closing FD.
    std::string wire =
        std::string("junk\xFD") + "\xFE\xFE\xEF\xEE\xE4" + "12\xFE\xEF\xEE\xE6" + '\0' + "\xFD";
    std::vector<std::string> frames;
    for (char c : wire) {
        if (r.Feed(std::uint8_t(c)) == FrameReceiver::Event::Frame) frames.push_back(Str(r.Frame()));
    }
    ASSERT_EQ(frames.size(), 1u);  // the stray FE dropped the half frame before it
    EXPECT_EQ(frames[0], std::string("\xFE\xEF\xEE\xE6") + '\0');

    FrameReceiver big;
    big.Feed(0xFE);
    // A frame may hold kMaxFrame bytes counting its opening FE. One byte more overflows and
    // discards the frame.
    for (int i = 1; i < kMaxFrame; ++i) ASSERT_EQ(big.Feed('0'), FrameReceiver::Event::None);
    EXPECT_EQ(big.Feed('0'), FrameReceiver::Event::Overflow);  // the 522nd byte
    EXPECT_EQ(big.Feed(0xFD), FrameReceiver::Event::None);     // nothing open any more
}

TEST(CloneFrames, ReadFramesAreCheckedAsTheRadioMustSendThem) {
    std::uint8_t data[16];
    for (int i = 0; i < 16; ++i) data[i] = std::uint8_t(i * 17);
    std::string good = DataFrameBody(0x0100, data, 16);
    std::string lower = good;
    for (char& c : lower) c = char(std::tolower(c));
    std::string badSum = good;
    // Changing the last checksum digit is enough to break the sum.
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    std::string badCount = good;
    badCount[5] = '1';  // count 0x11 with 16 data bytes

    struct Case {
        const char* name;
        cmcBuff frame;
        int accepted;
        CloneCode expect;
        int lastAddress = -1;
    } cases[] = {
        {"good data", Received(kCmdData, good), 0, CloneCode::DataAccepted},
        {"lower-case hex", Received(kCmdData, lower), 0, CloneCode::IllegalData},
        {"bad checksum", Received(kCmdData, badSum), 0, CloneCode::IllegalData},
        {"count disagrees", Received(kCmdData, badCount), 0, CloneCode::IllegalData},
        {"odd length", Received(kCmdData, good + "0"), 0, CloneCode::IllegalData},
        {"outside range", Received(kCmdData, DataFrameBody(0x1FF8, data, 16)), 0, CloneCode::OutOfRange},
        // A radio that never stops: the range holds 512 frames, and addresses never come round.
        {"one frame more than the range holds", Received(kCmdData, good), 512, CloneCode::CounterError},
        {"last frame the range holds", Received(kCmdData, good), 511, CloneCode::DataAccepted},
        {"address below the last frame's", Received(kCmdData, good), 1, CloneCode::IllegalData, 0x0110},
        {"the same address again", Received(kCmdData, good), 1, CloneCode::DataAccepted, 0x0100},
        {"end, right count", Received(kCmdEnd, "Zerk Inc.00"), 512, CloneCode::Success},
        {"end, wrong count", Received(kCmdEnd, "Zerk Inc.01"), 512, CloneCode::CounterError},
        {"end, lower-case count", Received(kCmdEnd, "Zerk Inc.f8"), 504, CloneCode::CounterError},
        {"end, wrong text", Received(kCmdEnd, "Zerk Inc,00"), 512, CloneCode::IllegalData},
        {"end, extra byte", Received(kCmdEnd, "Zerk Inc.000"), 512, CloneCode::IllegalData},
        {"other command", Received(kCmdIdentifyAnswer, "00000000"), 0, CloneCode::IllegalData},
        {"wrong direction", Bytes(std::string("\xFE\xEE\xEF\xE4") + good), 0, CloneCode::IllegalData},
        {"too short", Received(kCmdData, "0000000"), 0, CloneCode::IllegalData},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmcEeprom image(kImageSize);
        cmcBuff received;
        // Besides the range, the target holds the image, the received bitmap, the number of frames
        // accepted so far and the last address accepted. That last address is what rules out a
        // lower address but allows the same one again.
        ReadTarget target{0, 0x1FFF - 8, &image, &received, c.accepted, c.lastAddress};
        EXPECT_EQ(CheckReadFrame(c.frame, target), c.expect);
        if (c.expect == CloneCode::DataAccepted) {
            // 0x10F holds data[15] = 15*17 = 0xFF, which is written only when the frame is
            // accepted.
            EXPECT_EQ(image.GetByte(0x0100 + 15), 0xFF);
            // AllReceived is true only if every address in the range was marked, so starting one
            // address lower at 0x0FF fails.
            EXPECT_TRUE(AllReceived(received, 0x100, 0x10F));
            EXPECT_FALSE(AllReceived(received, 0x0FF, 0x10F));
        } else {
            // A rejected frame writes nothing into the image.
            EXPECT_EQ(image.GetByte(0x0100 + 15), 0);
        }
    }
}

// 512 frames of 16 bytes cover all 8192 addresses. The received bitmap ends up 1025 bytes long
// with every address marked.
TEST(CloneFrames, AFullImageLeavesAThousandAndTwentyFiveByteBitmap) {
    cmcEeprom image(kImageSize);
    cmcBuff received;
    ReadTarget target{0, kImageSize - 1, &image, &received, 0};
    std::uint8_t data[16] = {};
    for (int a = 0; a < kImageSize; a += 16) {
        ASSERT_EQ(CheckReadFrame(Received(kCmdData, DataFrameBody(a, data, 16)), target),
                  CloneCode::DataAccepted);
    }
    EXPECT_EQ(received.Length(), 1025);
    EXPECT_TRUE(AllReceived(received, 0, kImageSize - 1));
}

// The first four body bytes form two 16-bit values, most significant byte first: 24 57 gives
// 0x2457 and 00 01 gives 1. The rest of the body is copied into info.
TEST(CloneFrames, IdentifyAnswerAndWriteAcknowledgement) {
    std::int32_t first = 0, second = 0;
    cmcBuff info;
    EXPECT_TRUE(
        CheckIdentifyAnswer(Received(kCmdIdentifyAnswer, std::string("\x24\x57\x00\x01", 4) + "\x03\x01\x02"),
                            first, second, info));
    EXPECT_EQ(first, 0x2457);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Str(info), "\x03\x01\x02");
    // A wrong command is rejected, and so is a body shorter than four bytes.
    EXPECT_FALSE(CheckIdentifyAnswer(Received(kCmdReadRequest, std::string(4, '\0')), first, second, info));
    EXPECT_FALSE(
        CheckIdentifyAnswer(Received(kCmdIdentifyAnswer, std::string(3, '\0')), first, second, info));

    // Only a body of exactly one zero byte counts as an acknowledgement.
    EXPECT_TRUE(CheckWriteAck(Received(kCmdWriteAck, std::string(1, '\0'))));
    EXPECT_FALSE(CheckWriteAck(Received(kCmdWriteAck, "\x01")));
    EXPECT_FALSE(CheckWriteAck(Received(kCmdWriteAck, std::string(2, '\0'))));
    EXPECT_FALSE(CheckWriteAck(Bytes(std::string(1, '\0'))));  // what an overflow leaves
}

}  // namespace
}  // namespace klr
