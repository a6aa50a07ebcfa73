// Frame driver: the adjust link's own frame checks, echo wait, answer wait and retries.
#include "adjust/hcf3_drv.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/adjust/adjust_fixture.h"

namespace klr::test {
namespace {

// Four word bytes come first, then a block whose first byte is its own length. Byte 35 is set to 5
// only when the block reaches that far, so IdentifyBody(52) gives 56 body bytes.
std::vector<std::uint8_t> IdentifyBody(int blockLength, std::uint8_t word0 = 0x24) {
    std::vector<std::uint8_t> body = {word0, 0x57, 0x01, 0x00};
    std::vector<std::uint8_t> block(blockLength, 0x00);
    block[0] = static_cast<std::uint8_t>(blockLength);
    if (blockLength > 35) block[35] = 0x05;
    body.insert(body.end(), block.begin(), block.end());
    return body;
}

// The ASCII body of a data frame with a correct checksum.
std::string DataText(int address, const std::vector<int>& data) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X%02X", address, static_cast<int>(data.size()));
    std::string body = text;
    // The address enters the sum as its high and low bytes, not as one number.
    int sum = (address >> 8) + (address & 0xFF) + static_cast<int>(data.size());
    for (int b : data) {
        std::snprintf(text, sizeof text, "%02X", b);
        body += text;
        sum += b;
    }
    // The final & 0xFF turns a sum whose low byte is 0 into checksum 00 instead of 0x100.
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return body + text;
}

// An end frame is command 0xE5 with a fixed text, followed by the frame count as ASCII characters.
std::vector<std::uint8_t> EndFrame(const std::string& count) {
    std::vector<std::uint8_t> body = Ascii("Zerk Inc.");
    for (char c : count) body.push_back(static_cast<std::uint8_t>(c));
    return RadioFrame(0xE5, body);
}

// Every test starts with the port open so sends are accepted. clock lets the echo and answer
// timeouts be driven by hand.
class DriverTest : public ::testing::Test {
protected:
    DriverTest() : drv(radio, port) { port.open = true; }

    // Hands everything waiting on the port to the driver, as the heartbeat does.
    void Pump() {
        while (!port.rx.empty()) drv.read(port.ReadAll());
    }

    ManualClock clock;
    clsCmcRadio radio;
    FakePort port;
    clsCmcHcf3Drv drv;
};

// Finished means idle with no error. StillWaiting means the frame was dropped and the answer wait
// goes on. Failed means idle with the case's error in both nowError and lastError.
enum class Outcome { Finished, StillWaiting, Failed };

// start begins one operation, and answers are fed one at a time after the request's echo has been
// pumped.
struct FrameCase {
    const char* name;
    std::function<void(clsCmcHcf3Drv&, clsCmcRadio&)> start;
    std::vector<std::vector<std::uint8_t>> answers;
    Outcome outcome;
    HcfDrvError error = HcfDrvError::None;
};

void StartIdentify(clsCmcHcf3Drv& d, clsCmcRadio&) { d.StartIdentify(); }
void StartRead(clsCmcHcf3Drv& d, clsCmcRadio&) { d.StartCloneRead(); }
// The E8 answer's fifth byte must repeat 03, the first two digits of this request text.
void StartReading(clsCmcHcf3Drv& d, clsCmcRadio&) { d.StartE8("0304", true); }
// The range 0 through 15 is 16 bytes, exactly one full data frame.
void StartShortWrite(clsCmcHcf3Drv& d, clsCmcRadio& r) {
    r.cloneWriteAdrList_Clear();
    r.cloneWriteAdrList_Add(0, 15);
    d.StartCloneWrite();
}

TEST_F(DriverTest, FrameCheckRules) {
    const std::vector<std::uint8_t> okReading = {0x24, 0x57, 0x01, 0x00, 0x03, '4', '1'};
    // 0080010A76 is one above the right checksum 75. 0080020A74 declares two bytes but carries
    // one. DataText(0x1FFF, {1, 2}) puts its second byte at 0x2000, one past the image.
    const FrameCase cases[] = {
        {"identify answer with a 52-byte block",
         StartIdentify,
         {RadioFrame(0xE1, IdentifyBody(52))},
         Outcome::Finished},
        {"identify length byte not L-7",
         StartIdentify,
         {[] {
             auto b = IdentifyBody(52);
             // 51 instead of 52 makes the length byte disagree with the frame's real length.
             b[4] = 51;
             return RadioFrame(0xE1, b);
         }()},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"identify frame of 60 bytes is too long",
         StartIdentify,
         {RadioFrame(0xE1, IdentifyBody(53))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"identify words not decimal",
         StartIdentify,
         {RadioFrame(0xE1, IdentifyBody(52, 0x2A))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"identify without block byte",
         StartIdentify,
         {RadioFrame(0xE1, {0x24, 0x57, 0x01, 0x00})},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"data frame while identifying is ignored",
         StartIdentify,
         {RadioFrame(0xE4, Ascii(DataText(0, {1})))},
         Outcome::StillWaiting},
        {"unknown command is ignored", StartIdentify, {RadioFrame(0xE7, {0x00})}, Outcome::StillWaiting},
        {"frame addressed to the radio is ignored",
         StartIdentify,
         {{0xFE, 0xFE, 0xEE, 0xEF, 0xE1, 0x00, 0xFD}},
         Outcome::StillWaiting},
        {"two-byte frame is ignored", StartIdentify, {{0xFE, 0xEF, 0xEE, 0xFD}}, Outcome::StillWaiting},
        {"data frame then end frame",
         StartRead,
         {RadioFrame(0xE4, Ascii(DataText(0x80, {1, 2}))), EndFrame("01")},
         Outcome::Finished},
        {"lower-case data frame accepted",
         StartRead,
         {RadioFrame(0xE4, Ascii("0080010a75")), EndFrame("01")},
         Outcome::Finished},
        {"data frame with bad checksum",
         StartRead,
         {RadioFrame(0xE4, Ascii("0080010A76"))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"data frame count field wrong",
         StartRead,
         {RadioFrame(0xE4, Ascii("0080020A74"))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"data frame with a non-hex character",
         StartRead,
         {RadioFrame(0xE4, Ascii("0080010G75"))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"data frame past the image end",
         StartRead,
         {RadioFrame(0xE4, Ascii(DataText(0x1FFF, {1, 2})))},
         Outcome::Failed,
         HcfDrvError::DataOverflow},
        {"addresses coming round again",
         StartRead,
         {RadioFrame(0xE4, Ascii(DataText(0x80, {1}))), RadioFrame(0xE4, Ascii(DataText(0, {1})))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"more data frames than the image holds", StartRead,
         [] {
             std::vector<std::vector<std::uint8_t>> frames;
             // Addresses 0 through 512 make 513 frames, one more than the 8192 / 16 = 512 that the
             // image allows, so the last one trips DataCounter.
             for (int a = 0; a <= 8192 / 16; ++a) frames.push_back(RadioFrame(0xE4, Ascii(DataText(a, {1}))));
             return frames;
         }(),
         Outcome::Failed, HcfDrvError::DataCounter},
        {"end frame with a wrong count",
         StartRead,
         {RadioFrame(0xE4, Ascii(DataText(0, {1}))), EndFrame("02")},
         Outcome::Failed,
         HcfDrvError::DataCounter},
        {"end frame with a wrong text",
         StartRead,
         {RadioFrame(0xE5, Ascii("Zerk Inx.00"))},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"reading answer", StartReading, {RadioFrame(0xE8, okReading)}, Outcome::Finished},
        {"answer repeating another sub-command",
         StartReading,
         {RadioFrame(0xE8, {0x24, 0x57, 0x01, 0x00, 0x05, '4', '1'})},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"E8 answer without sub-command",
         StartReading,
         {RadioFrame(0xE8, {0x24, 0x57, 0x01, 0x00})},
         Outcome::Failed,
         HcfDrvError::IllegalData},
        {"write acknowledged", StartShortWrite, {RadioFrame(0xE6, {0x00})}, Outcome::Finished},
        {"write refused",
         StartShortWrite,
         {RadioFrame(0xE6, {0x01})},
         Outcome::Failed,
         HcfDrvError::WriteRefused},
    };
    // Each case starts from a reset driver, a fresh radio and an empty send buffer, so no frame or
    // error carries over from the previous case.
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        drv.Reset();
        radio = clsCmcRadio();
        port.tx.clear();
        c.start(drv, radio);
        // The fake port echoes what is sent, so this Pump consumes the request's echo. The driver
        // must then be waiting for the answer.
        Pump();
        ASSERT_EQ(drv.waitState(), HcfWait::Answer);
        for (const auto& answer : c.answers) {
            port.Feed(answer);
            Pump();
        }
        switch (c.outcome) {
        case Outcome::Finished:
            EXPECT_TRUE(drv.Idle());
            EXPECT_EQ(drv.nowError(), HcfDrvError::None);
            break;
        case Outcome::StillWaiting:
            EXPECT_EQ(drv.waitState(), HcfWait::Answer);
            EXPECT_EQ(drv.nowError(), HcfDrvError::None);
            break;
        case Outcome::Failed:
            EXPECT_TRUE(drv.Idle());
            EXPECT_EQ(drv.nowError(), c.error);
            EXPECT_EQ(drv.lastError(), c.error);
            break;
        }
    }
}

// 1FFE02abCD69 checks as 0x1F+0xFE+2+0xAB+0xCD = 0x297, and 0x100-0x97 = 0x69. Its two bytes are
// the last in the image, ending exactly at 8191.
TEST_F(DriverTest, ReadStoresDataAndLowerCaseDigits) {
    drv.StartCloneRead();
    Pump();
    port.Feed(RadioFrame(0xE4, Ascii("1FFE02abCD69")));
    Pump();
    EXPECT_EQ(drv.nowError(), HcfDrvError::None);
    EXPECT_EQ(radio.eep.ReadByte(0x1FFE), 0xAB);
    EXPECT_EQ(radio.eep.ReadByte(0x1FFF), 0xCD);
    EXPECT_EQ(drv.lastAddressReceived, 0x1FFF);
    EXPECT_EQ(drv.dataFrameCounter, 1);
}

// Nothing is pumped between Start and Feed, so the echo and the answer arrive in one read. The
// driver must take the answer after the echo instead of dropping the rest.
TEST_F(DriverTest, AnswerInTheSameBatchAsTheEchoIsTaken) {
    drv.StartE8("0305", true);
    port.Feed(RadioFrame(0xE8, {0x24, 0x57, 0x01, 0x00, 0x03, '7', 'F'}));
    Pump();
    EXPECT_TRUE(drv.Idle());
    EXPECT_EQ(drv.nowError(), HcfDrvError::None);
    EXPECT_EQ(drv.varLastE8Answer.size(), 7u);
}

// Without an echo, 999 ms still shows no error and the 1000th millisecond fails with NoEcho.
TEST_F(DriverTest, MissingEchoFailsAfterOneSecond) {
    port.echo = false;
    ASSERT_TRUE(drv.StartIdentify());
    clock.Advance(999);
    drv.task();
    EXPECT_EQ(drv.nowError(), HcfDrvError::None);
    clock.Advance(1);
    drv.task();
    EXPECT_EQ(drv.nowError(), HcfDrvError::NoEcho);
}

// retryCount 2 means three sends in all. Each 1200 ms without an answer resends the same frame, so
// tx grows by one frame length per attempt. After the third timeout the driver stops with NoAnswer
// and sends nothing more.
TEST_F(DriverTest, UnansweredRequestIsSentAgainUpToTheRetryCount) {
    drv.retryCount = 2;
    ASSERT_TRUE(drv.StartE8("0304", true));
    const std::size_t frameLength = port.tx.size();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Pump();
        ASSERT_EQ(drv.waitState(), HcfWait::Answer);
        EXPECT_EQ(port.tx.size(), frameLength * attempt);
        clock.Advance(1200);
        drv.task();
    }
    EXPECT_EQ(drv.nowError(), HcfDrvError::NoAnswer);
    EXPECT_EQ(port.tx.size(), frameLength * 3);
}

TEST_F(DriverTest, SendingIsRefusedOnAClosedPort) {
    port.open = false;
    EXPECT_FALSE(drv.StartIdentify());
    EXPECT_EQ(drv.nowError(), HcfDrvError::SendRefused);
}

// 0x0100..0x0111 goes out as a 16-byte frame at 0100 and a 2-byte frame at 0110. The single byte
// at 1FF0, never written and so 00, gets its own frame.
TEST_F(DriverTest, CloneWriteSendsEachRangeThenTheBareEndFrame) {
    radio.eep.WriteByte(0x0100, 0xAA);
    radio.cloneWriteAdrList_Clear();
    radio.cloneWriteAdrList_Add(0x0100, 0x0111);  // 18 bytes: a full frame and a short one
    radio.cloneWriteAdrList_Add(0x1FF0, 0x1FF0);
    drv.StartCloneWrite();
    Pump();
    ASSERT_EQ(drv.waitState(), HcfWait::Answer);
    std::string sent(port.tx.begin(), port.tx.end());
    EXPECT_NE(sent.find("\xE4"
                        "010010AA"),
              std::string::npos);
    EXPECT_NE(sent.find("\xE4"
                        "011002"),
              std::string::npos);
    EXPECT_NE(sent.find("\xE4"
                        "1FF00100"),
              std::string::npos);
    // The end frame carries the text only, no frame count.
    EXPECT_NE(sent.find("\xE5"
                        "Zerk Inc.\xFD"),
              std::string::npos);
    // After the end frame the driver stays in WriteEnd, waiting for the radio's acknowledgment.
    EXPECT_EQ(drv.workMode(), HcfWorkMode::WriteEnd);
}

}  // namespace
}  // namespace klr::test
