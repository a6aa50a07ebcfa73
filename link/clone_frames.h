// The bytes of the clone protocol: frame builders for the computer's side, the receiver's
// envelope rule, and the checks the cloning program applies to what the radio sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "image/clone_file.h"
#include "image/eeprom.h"
#include "link/byte_buffer.h"
#include "link/clone_result.h"

namespace klr {

constexpr std::uint8_t kCmdIdentify = 0xE0;
constexpr std::uint8_t kCmdIdentifyAnswer = 0xE1;
constexpr std::uint8_t kCmdReadRequest = 0xE2;
constexpr std::uint8_t kCmdWriteRequest = 0xE3;
constexpr std::uint8_t kCmdData = 0xE4;
constexpr std::uint8_t kCmdEnd = 0xE5;
constexpr std::uint8_t kCmdWriteAck = 0xE6;
constexpr std::uint8_t kCmdMode = 0xE8;
constexpr int kMaxFrame = 521;          // bytes of a received frame, its FD not counted
constexpr int kDataFrameBytes = 16;     // data bytes the computer puts in one frame
extern const std::uint8_t kEndText[9];  // "Zerk Inc."

// Pairs of hex digits to bytes; other characters are skipped, a lone last digit is a high nibble.
void AppendHexText(cmcBuff& out, std::string_view text);

// E0, E2 or E3 with its preamble.
void BuildRequest(cmcBuff& out, std::uint8_t command, int preamble, unsigned model, unsigned second);
// E4 carrying n bytes from address, in the ASCII hex body with its checksum.
void BuildDataFrame(cmcBuff& out, int preamble, int address, const std::uint8_t* data, int n);
// E5; the count (modulo 256) only when withCount.
void BuildEndFrame(cmcBuff& out, int count, bool withCount = true);
// The text the clone driver runs before a transfer: switch the radio (and then the port) to
// the speed of the transfer. "(settings)" reopens the port, hex text is sent.
std::string SpeedScript(bool high, unsigned model, unsigned second);
// The data-frame body "%04X%02X", data digits and checksum, without envelope.
std::string DataFrameBody(int address, const std::uint8_t* data, int n);

// The envelope rule: every FE starts a frame, FD closes it, bytes outside a frame are ignored.
class FrameReceiver {
public:
    enum class Event { None, Frame, Overflow };
    Event Feed(std::uint8_t b);
    // The last frame closed by FD: FE, address pair, command, body (FD not included).
    const cmcBuff& Frame() const { return done_; }
    // The frame being received (staging space for outgoing frames when idle).
    cmcBuff& Open() { return open_; }
    void Clear() {
        open_.Clear();
        done_.Clear();
    }

private:
    cmcBuff open_;  // empty = no frame open
    cmcBuff done_;
};

// Identify answer: FE EF EE E1, two words, the information block.
bool CheckIdentifyAnswer(const cmcBuff& frame, std::int32_t& first, std::int32_t& second, cmcBuff& info);

// What a frame during a clone read does to the transfer.
struct ReadTarget {
    int start;
    int end;
    cmcEeprom* image;
    cmcBuff* received;
    int framesAccepted;
    int lastAddress = -1;  // address of the last accepted data frame
};
// DataAccepted for a stored data frame, Success for a correct end frame, else the failure. A
// radio that keeps sending ends the transfer: a data frame past the count the range holds in
// frames of kDataFrameBytes is a data-counter error, an address below the last one (the
// addresses coming round again) illegal data.
CloneCode CheckReadFrame(const cmcBuff& frame, ReadTarget& target);

// Write acknowledgement: exactly FE EF EE E6 00.
bool CheckWriteAck(const cmcBuff& frame);

}  // namespace klr
