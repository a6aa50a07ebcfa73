// Clone protocol frames and checks.
#include "link/clone_frames.h"

#include <cstdio>

#include "platform/hex.h"

namespace klr {

const std::uint8_t kEndText[9] = {0x5A, 0x65, 0x72, 0x6B, 0x20, 0x49, 0x6E, 0x63, 0x2E};

namespace {

void AppendText(cmcBuff& out, const std::string& text) {
    out.Append(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
}

std::string Format(const char* format, unsigned a, unsigned b) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// Bit a%8 of byte a/8 marks address a, so address 10 is bit 2 of byte 1. Bytes beyond the map's
// length count as not received.
bool AllReceived(const cmcBuff& received, int start, int end) {
    for (int a = start; a <= end; ++a) {
        if (a / 8 >= received.Length() || !(received[a / 8] & (1 << (a % 8)))) return false;
    }
    return true;
}

void AppendHexText(cmcBuff& out, std::string_view text) {
    const std::vector<std::uint8_t> bytes = HexTextToBytes(text);
    out.Append(bytes.data(), static_cast<int>(bytes.size()));
}

// Example: command E0, model 0x1234, second 0 and preamble 2 give FE FE, then FE FE EE EF E0 12 34
// 00 00 FD. Only the low 16 bits of each word are sent.
void BuildRequest(cmcBuff& out, std::uint8_t command, int preamble, unsigned model, unsigned second) {
    out.Clear();
    out.AppendN(preamble, 0xFE);
    char text[64];
    std::snprintf(text, sizeof text, "FEFE EE EF %02X %04X %04X FD", command, model & 0xFFFF,
                  second & 0xFFFF);
    AppendHexText(out, text);
}

// The checksum makes address, count, data and checksum add up to 0 mod 256. For address 0x0010
// with data 01 02: 00+10+02+01+02 = 0x15, so the checksum is 0xEB and the body is "0010020102EB".
// A sum already at 0 mod 256 gives 0x100, which the cast turns into 00.
std::string DataFrameBody(int address, const std::uint8_t* data, int n) {
    std::string body =
        Format("%04X%02X", static_cast<unsigned>(address) & 0xFFFF, static_cast<unsigned>(n) & 0xFF);
    unsigned sum = ((address >> 8) & 0xFF) + (address & 0xFF) + (n & 0xFF);
    for (int i = 0; i < n; ++i) {
        body += ByteToHex(data[i]);
        sum += data[i];
    }
    body += ByteToHex(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
    return body;
}

void BuildDataFrame(cmcBuff& out, int preamble, int address, const std::uint8_t* data, int n) {
    out.Clear();
    out.AppendN(preamble, 0xFE);
    const std::uint8_t head[] = {0xFE, 0xFE, 0xEE, 0xEF, kCmdData};
    out.Append(head, sizeof head);
    AppendText(out, DataFrameBody(address, data, n));
    out.Append(0xFD);
}

void BuildEndFrame(cmcBuff& out, int count, bool withCount) {
    out.Clear();
    const std::uint8_t head[] = {0xFE, 0xFE, 0xEE, 0xEF, kCmdEnd};
    out.Append(head, sizeof head);
    out.Append(kEndText, sizeof kEndText);
    if (withCount) AppendText(out, Format("%02X", static_cast<unsigned>(count) & 0xFF, 0));
    out.Append(0xFD);
}

// The port opens at the speed opposite to the transfer's, and the E8 frame is sent at that speed.
// The driver's OpenPort state then reopens the port at the transfer's speed, which SetPort gave
// it.
std::string SpeedScript(bool high, unsigned model, unsigned second) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "(%s)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 %04X%04X 01 %02X%02X FD",
                  high ? "9600,N,8,1" : "38400,N,8,1", model & 0xFFFF, second & 0xFFFF, high ? 0x30u : 0x32u,
                  high ? 0x39u : 0x37u);
    return text;
}

// Every FE restarts the frame, so a run of FE bytes leaves one FE at its head. A byte other than
// FE or FD that arrives with kMaxFrame bytes already open is an overflow: the partial frame is
// dropped and the next FE is awaited.
FrameReceiver::Event FrameReceiver::Feed(std::uint8_t b) {
    if (b == 0xFE) {
        open_.Clear();
        open_.Append(b);
        return Event::None;
    }
    if (open_.Empty()) return Event::None;
    if (b == 0xFD) {
        done_.Assign(open_);
        open_.Clear();
        return Event::Frame;
    }
    if (open_.Length() >= kMaxFrame) {
        open_.Clear();
        return Event::Overflow;
    }
    open_.Append(b);
    return Event::None;
}

bool CheckIdentifyAnswer(const cmcBuff& f, std::int32_t& first, std::int32_t& second, cmcBuff& info) {
    if (f.Length() < 8 || f[0] != 0xFE || f[1] != 0xEF || f[2] != 0xEE || f[3] != kCmdIdentifyAnswer) {
        return false;
    }
    // Each word is big-endian, so bytes 12 34 give 0x1234. The bytes after the eighth become the
    // information block.
    first = f[4] << 8 | f[5];
    second = f[6] << 8 | f[7];
    info.Assign(f.Data() + 8, f.Length() - 8);
    return true;
}

namespace {

// The count is the number of data frames accepted, modulo 256, as two upper-case hex characters:
// 300 frames give "2C".
CloneCode CheckEndFrame(const cmcBuff& f, int framesAccepted) {
    // FE EF EE E5, the text, two count characters.
    if (f.Length() != 4 + 9 + 2) return CloneCode::IllegalData;
    for (int i = 0; i < 9; ++i) {
        if (f[4 + i] != kEndText[i]) return CloneCode::IllegalData;
    }
    std::string count = Format("%02X", static_cast<unsigned>(framesAccepted) & 0xFF, 0);
    if (f[13] != count[0] || f[14] != count[1]) return CloneCode::CounterError;
    return CloneCode::Success;
}

CloneCode CheckDataFrame(const cmcBuff& f, ReadTarget& t) {
    // Every character after the 4-byte header is a hex digit. Decoded, the bytes are address high,
    // address low, count, the count data bytes and the checksum, so n must equal count + 4.
    int chars = f.Length() - 4;
    if (chars % 2 != 0) return CloneCode::IllegalData;
    std::uint8_t bytes[kMaxFrame / 2];
    int n = chars / 2;
    for (int i = 0; i < n; ++i) {
        // The radio writes upper-case digits only; anything else is illegal data.
        int hi = UpperHexDigitValue(static_cast<char>(f[4 + 2 * i]));
        int lo = UpperHexDigitValue(static_cast<char>(f[5 + 2 * i]));
        if (hi < 0 || lo < 0) return CloneCode::IllegalData;
        bytes[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    if (n < 4 || bytes[2] + 4 != n) return CloneCode::IllegalData;
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) sum += bytes[i];
    if (sum % 256 != 0) return CloneCode::IllegalData;
    int address = bytes[0] << 8 | bytes[1];
    int count = bytes[2];
    // Addresses may not decrease, but a repeat of the last address still passes here.
    if (address < t.lastAddress) return CloneCode::IllegalData;
    // With start 0 and end 8191, the range holds (8191 + 16) / 16 = 512 frames, so a 513th data
    // frame is a counter error.
    const long rangeFrames = (static_cast<long>(t.end) - t.start + kDataFrameBytes) / kDataFrameBytes;
    if (t.framesAccepted >= rangeFrames) return CloneCode::CounterError;
    for (int a = address; a < address + count; ++a) {
        if (a < t.start || a > t.end || !t.image->InRange(a)) return CloneCode::OutOfRange;
    }
    // Sized to hold the bit just past the frame, so a full image leaves 1025 bytes.
    int needed = (address + count) / 8 + 1;
    if (t.received->Length() < needed) t.received->SetLength(needed);
    for (int i = 0; i < count; ++i) {
        int a = address + i;
        t.image->SetByte(a, bytes[3 + i]);
        (*t.received)[a / 8] |= static_cast<std::uint8_t>(1 << (a % 8));
    }
    t.lastAddress = address;
    return CloneCode::DataAccepted;
}

}  // namespace

CloneCode CheckReadFrame(const cmcBuff& f, ReadTarget& target) {
    // Frames must be 12 to 522 bytes long and start FE EF EE; the fourth byte chooses between a
    // data frame and an end frame.
    if (f.Length() < 12 || f.Length() > 522 || f[0] != 0xFE || f[1] != 0xEF || f[2] != 0xEE) {
        return CloneCode::IllegalData;
    }
    if (f[3] == kCmdData) return CheckDataFrame(f, target);
    if (f[3] == kCmdEnd) return CheckEndFrame(f, target.framesAccepted);
    return CloneCode::IllegalData;
}

bool CheckWriteAck(const cmcBuff& f) {
    return f.Length() == 5 && f[0] == 0xFE && f[1] == 0xEF && f[2] == 0xEE && f[3] == kCmdWriteAck &&
           f[4] == 0x00;
}

}  // namespace klr
