// Frame driver of the adjust link: echo wait, answer wait with retries, and the frame checks.
#include "adjust/hcf3_drv.h"

#include <cstdio>

#include "platform/hex.h"

namespace klr {

namespace {

// The nine bytes that follow E5 in the write-end frame; CheckE5 compares an incoming E5 frame with
// them byte by byte.
constexpr std::uint8_t kEndText[9] = {0x5A, 0x65, 0x72, 0x6B, 0x20, 0x49, 0x6E, 0x63, 0x2E};

// The model and sub words are BCD-like: written as hex text they must read as decimal digits.
bool WordsAreDecimal(const std::vector<std::uint8_t>& f) {
    // Bytes 3 to 6 follow EF EE and the command byte; each nibble must be 0 to 9, so 0x12 passes
    // and 0x1A fails. Callers check the frame length before calling, so f has at least 8 bytes
    // here.
    for (int i = 3; i < 7; ++i)
        if ((f[i] >> 4) > 9 || (f[i] & 0x0F) > 9) return false;
    return true;
}

}  // namespace

// waitAnswer is derived from the mode, so Idle, CloneWrite and E8 get false. StartE8 sets
// waitAnswer after calling this so that its own choice is kept.
void clsCmcHcf3Drv::SetWorkMode(HcfWorkMode mode) {
    workMode_ = mode;
    waitAnswer =
        mode == HcfWorkMode::Identify || mode == HcfWorkMode::CloneRead || mode == HcfWorkMode::WriteEnd;
}

// None only clears the current error and leaves any wait running. A real error drops the wait and
// the mode, so Idle() turns true and the sequencer's next heartbeat sees the error.
void clsCmcHcf3Drv::SetNowError(HcfDrvError error) {
    nowError_ = error;
    if (error == HcfDrvError::None) return;
    lastError_ = error;
    waitState_ = HcfWait::None;
    workMode_ = HcfWorkMode::Idle;
}

// lastError_ is kept. Clearing lastFrame_ makes RetrySend fail until the next Send.
void clsCmcHcf3Drv::Reset() {
    workMode_ = HcfWorkMode::Idle;
    waitState_ = HcfWait::None;
    waitAnswer = false;
    retryCount = 0;
    retriesLeft_ = 0;
    nowError_ = HcfDrvError::None;
    lastFrame_.clear();
    ClearRxBuffer();
}

bool clsCmcHcf3Drv::SendEnable() { return port_.IsOpen() && port_.OutBufferFree() >= 257; }

// Only one frame can be in flight: Send is refused while an echo or answer wait is open. For
// example, payload E0 … becomes FE FE EE EF E0 … FD. The frame is kept for RetrySend. The receive
// buffer is cleared so that the echo wait starts from nothing.
bool clsCmcHcf3Drv::Send(const std::vector<std::uint8_t>& payload) {
    if (!SendEnable() || waitState_ != HcfWait::None) return false;
    std::vector<std::uint8_t> frame;
    frame.reserve(payload.size() + 5);
    for (std::uint8_t b : {0xFE, 0xFE, 0xEE, 0xEF}) frame.push_back(b);
    for (std::uint8_t b : payload) frame.push_back(b);
    frame.push_back(0xFD);
    if (!port_.Output(frame)) return false;
    lastFrame_ = frame;
    // payload[5] sits at index 7 of a frame as Receive stores it (EF EE cmd …), so CheckFrame
    // compares the E8 answer's f[7] with it. A payload of 5 bytes or fewer leaves the previous
    // value.
    if (!payload.empty() && payload[0] == 0xE8 && payload.size() > 5) lastE8SubCommand = payload[5];
    ClearRxBuffer();
    waitState_ = HcfWait::Echo;
    tick_.SetCounter(kEchoLimitMs);
    return true;
}

// Unlike Send, this only needs the port to be open and does not check waitState_. task calls it
// while the answer wait is still set, which Send would refuse. It restarts the echo wait with the
// same frame.
bool clsCmcHcf3Drv::RetrySend() {
    if (lastFrame_.empty() || !port_.IsOpen() || !port_.Output(lastFrame_)) return false;
    ClearRxBuffer();
    waitState_ = HcfWait::Echo;
    tick_.SetCounter(kEchoLimitMs);
    return true;
}

// No wait is started, so the FE bytes can go out just before a Start call. A count of zero or
// less, or a closed port, sends nothing.
void clsCmcHcf3Drv::SendFE(int count) {
    if (count > 0 && port_.IsOpen()) port_.Output(std::vector<std::uint8_t>(count, 0xFE));
}

// The payload is the command byte followed by the bytes of the hex text model word + secondWord +
// tail. retriesLeft_ is loaded from retryCount, so retryCount must be set before any Start call.
// Only nowError is cleared; lastError survives.
bool clsCmcHcf3Drv::SendCommand(std::uint8_t command, const std::string& secondWord,
                                const std::string& tail) {
    std::vector<std::uint8_t> payload = {command};
    for (std::uint8_t b : HexTextToBytes(radio_.radioNameM + secondWord + tail)) payload.push_back(b);
    nowError_ = HcfDrvError::None;
    retriesLeft_ = retryCount;
    if (!Send(payload)) {
        SetNowError(HcfDrvError::SendRefused);
        return false;
    }
    return true;
}

bool clsCmcHcf3Drv::StartIdentify() {
    SetWorkMode(HcfWorkMode::Identify);
    return SendCommand(0xE0, "0000", "");
}

// The counters are reset before the E2 goes out. With lastAddressReceived at -1, the first E4
// frame passes the address-order test even at address 0.
bool clsCmcHcf3Drv::StartCloneRead() {
    SetWorkMode(HcfWorkMode::CloneRead);
    lastAddressReceived = -1;
    dataFrameCounter = 0;
    framesReceived_ = 0;
    return SendCommand(0xE2, radio_.radionameS, "");
}

bool clsCmcHcf3Drv::StartCloneWrite() {
    writeRanges_.clear();
    writeRange_ = 0;
    // Entries are "SSSS-EEEE,"; anything that does not parse is skipped.
    const std::string& list = radio_.cloneWriteAdrList;
    // Entries are taken every 10 characters, and the test at+9 allows a last entry without a
    // trailing comma. For example, "0000-00FF,0200-02FF," gives (0,255) and (512,767). An entry
    // with start above end is dropped.
    for (std::size_t at = 0; at + 9 <= list.size(); at += 10) {
        unsigned start = 0, end = 0;
        if (std::sscanf(list.substr(at, 9).c_str(), "%4x-%4x", &start, &end) == 2 && start <= end)
            writeRanges_.emplace_back(static_cast<int>(start), static_cast<int>(end));
    }
    // With no ranges, SendNextDataFrame goes straight to the end frame.
    nextWriteAddress = writeRanges_.empty() ? -1 : writeRanges_[0].first;
    dataFrameCounter = 0;
    // CloneWrite has no answer wait, so the E3 echo leads through AfterEcho into the first data
    // frame, and each later echo into the next one.
    SetWorkMode(HcfWorkMode::CloneWrite);
    return SendCommand(0xE3, radio_.radionameS, "");
}

bool clsCmcHcf3Drv::StartE8(const std::string& adjustHex, bool answer) {
    SetWorkMode(HcfWorkMode::E8);
    waitAnswer = answer;
    return SendCommand(0xE8, radio_.radionameS, adjustHex);
}

bool clsCmcHcf3Drv::SendNextDataFrame() {
    // This skips ranges that nextWriteAddress has passed. With ranges (0,15) and (32,47), the
    // address 16 after the first frame moves on to range 1 at address 32. Past the last range,
    // writeRange_ equals the range count.
    while (writeRange_ < writeRanges_.size() && nextWriteAddress > writeRanges_[writeRange_].second) {
        if (++writeRange_ < writeRanges_.size()) nextWriteAddress = writeRanges_[writeRange_].first;
    }
    // WriteEnd turns on the answer wait, so the E5 frame is followed by waiting for an E6 answer.
    if (writeRange_ >= writeRanges_.size()) {
        nextWriteAddress = -1;
        SetWorkMode(HcfWorkMode::WriteEnd);
        std::vector<std::uint8_t> payload(1, 0xE5);
        for (std::uint8_t b : kEndText) payload.push_back(b);
        return Send(payload);
    }
    int address = nextWriteAddress;
    // The count is the lesser of the packet size and what is left of the range. A range (0,39)
    // with 16 per packet gives frames of 16, 16 and 8 bytes.
    int count = std::min(sizDataOfPacket, writeRanges_[writeRange_].second - address + 1);
    char head[8];
    // Unlike the other commands, this body is ASCII hex text. Address 0x0010 with a count of 16
    // gives "001010".
    std::snprintf(head, sizeof head, "%04X%02X", address & 0xFFFF, count & 0xFF);
    std::string body = head;
    // The trailer makes address high + address low + count + data + trailer come to 0 mod 256, the
    // same rule CheckE4 checks. With address 0x0010, count 1 and data 05, the sum is 0x16 and the
    // trailer is 0xEA. A sum whose low byte is 0 gives 0x100, which the cast turns into 00.
    int sum = (address >> 8) + (address & 0xFF) + count;
    for (int i = 0; i < count; ++i) {
        std::uint8_t b = myEep.ReadByte(address + i);
        sum += b;
        body += ByteToHex(b);
    }
    body += ByteToHex(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
    std::vector<std::uint8_t> payload;
    payload.reserve(body.size() + 1);
    payload.push_back(0xE4);
    for (char c : body) payload.push_back(static_cast<std::uint8_t>(c));
    // The address advances before sending; if Send refuses, AfterEcho sets SendRefused.
    nextWriteAddress = address + count;
    dataFrameCounter = (dataFrameCounter + 1) & 0xFF;
    return Send(payload);
}

// Any non-empty batch ends the echo wait. Its content is not compared with the frame that was
// sent.
void clsCmcHcf3Drv::read(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    if (waitState_ == HcfWait::Echo) {
        AfterEcho();
        // Only an answer wait looks at these bytes again: the radio's answer may share the batch.
        if (waitState_ == HcfWait::Answer) Receive(bytes);
        return;
    }
    if (waitState_ == HcfWait::Answer) Receive(bytes);
}

// There are three outcomes: an answer wait, the next clone-write frame, or done for commands
// without an answer. The buffer is cleared so that echo bytes are not parsed as the answer.
void clsCmcHcf3Drv::AfterEcho() {
    waitState_ = HcfWait::None;
    if (waitAnswer) {
        waitState_ = HcfWait::Answer;
        tick_.SetCounter(kAnswerLimitMs);
        ClearRxBuffer();
        return;
    }
    if (workMode_ == HcfWorkMode::CloneWrite) {
        if (!SendNextDataFrame()) SetNowError(HcfDrvError::SendRefused);
        return;
    }
    Finish();
}

// Each FE starts the frame again, so a preamble of FE FE leaves rx_ empty. Bytes before any FE are
// ignored. The loop stops once a check ends the wait, which drops the rest of the batch.
void clsCmcHcf3Drv::Receive(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) {
        if (waitState_ != HcfWait::Answer) return;
        if (b == 0xFE) {
            rx_.clear();
            frameOpen_ = true;
            continue;
        }
        if (!frameOpen_) continue;
        if (b == 0xFD) {
            frameOpen_ = false;
            std::vector<std::uint8_t> frame;
            // swap hands the bytes to the check and leaves rx_ empty for the next frame.
            frame.swap(rx_);
            CheckFrame(frame);
            continue;
        }
        if (rx_.size() >= kMaxFrame) {
            // Runaway frame: drop it and wait for the next start.
            rx_.clear();
            frameOpen_ = false;
            continue;
        }
        rx_.push_back(b);
    }
}

void clsCmcHcf3Drv::CheckFrame(const std::vector<std::uint8_t>& f) {
    const std::size_t L = f.size();
    // An echo of the driver's own frame is stored as EE EF … and fails this test, while an answer
    // starts EF EE.
    if (L < 3 || f[0] != 0xEF || f[1] != 0xEE) return;
    const std::uint8_t cmd = f[2];
    HcfWorkMode owner;
    switch (cmd) {
    case 0xE1: owner = HcfWorkMode::Identify; break;
    case 0xE4:
    case 0xE5: owner = HcfWorkMode::CloneRead; break;
    case 0xE6: owner = HcfWorkMode::WriteEnd; break;
    case 0xE8: owner = HcfWorkMode::E8; break;
    default: return;
    }
    // A known command that belongs to another mode is ignored without an error, for example an E4
    // while identifying.
    if (owner != workMode_) return;

    switch (cmd) {
    case 0xE1:
        // f[7] counts the bytes from itself to the end: an answer of 50 bytes must carry 43 there.
        if (L >= 8 && L < 60 && WordsAreDecimal(f) && f[7] == L - 7) {
            ansInfo = f;
            dataFrameCounter = 0;
            Finish();
            return;
        }
        break;
    case 0xE4:
        if (CheckE4(f)) return;
        break;
    case 0xE5:
        if (CheckE5(f)) return;
        break;
    case 0xE6:
        // Status 00 in f[3] means the write was accepted; any other value is WriteRefused.
        if (L >= 4) {
            if (f[3] == 0x00)
                Finish();
            else
                SetNowError(HcfDrvError::WriteRefused);
            return;
        }
        break;
    case 0xE8:
        if (L >= 8 && WordsAreDecimal(f) && f[7] == lastE8SubCommand) {
            // The answer is kept without EF EE and the command byte.
            varLastE8Answer.assign(f.begin() + 3, f.end());
            Finish();
            return;
        }
        break;
    }
    // A frame whose command matched this mode but failed its check ends the operation with
    // IllegalData.
    SetNowError(HcfDrvError::IllegalData);
}

// false means a malformed frame, which CheckFrame reports as IllegalData. true means the frame was
// handled, including errors this method sets itself. After index 2 come hex character pairs:
// address high, address low, count, data, checksum.
bool clsCmcHcf3Drv::CheckE4(const std::vector<std::uint8_t>& f) {
    const std::size_t L = f.size();
    // An odd length of at least 13 gives at least 5 decoded bytes, so at least one data byte.
    if (L < 13 || L % 2 == 0) return false;
    std::vector<std::uint8_t> bytes;
    int sum = 0;
    for (std::size_t i = 3; i + 1 < L; i += 2) {
        int hi = HexDigitValue(static_cast<char>(f[i])), lo = HexDigitValue(static_cast<char>(f[i + 1]));
        if (hi < 0 || lo < 0) return false;
        bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        sum += bytes.back();
    }
    if ((sum & 0xFF) != 0) return false;
    const int count = bytes[2];
    // (L-3)/2 decoded bytes less 4 for address, count and checksum: L=45 gives 21 bytes and 16
    // data bytes.
    if (static_cast<std::size_t>(count) != (L - 11) / 2) return false;
    const int address = bytes[0] << 8 | bytes[1];
    if (!myEep.InRange(address) || !myEep.InRange(address + count - 1)) {
        SetNowError(HcfDrvError::DataOverflow);
        return true;
    }
    // A radio that keeps sending valid frames ends the read: addresses coming round again, or
    // more frames than the image holds in 16-byte frames.
    if (address + count - 1 < lastAddressReceived) {
        SetNowError(HcfDrvError::IllegalData);
        return true;
    }
    // For example, an image of 8192 bytes allows at most 512 frames.
    if (++framesReceived_ > (myEep.eeSize() + 15) / 16) {
        SetNowError(HcfDrvError::DataCounter);
        return true;
    }
    for (int i = 0; i < count; ++i) myEep.WriteByte(address + i, bytes[3 + i]);
    lastAddressReceived = address + count - 1;
    dataFrameCounter = (dataFrameCounter + 1) & 0xFF;
    // Each good frame restarts the answer timer, so a timeout measures silence between frames, and
    // the wait goes on until the E5 frame.
    tick_.SetCounter(kAnswerLimitMs);
    return true;
}

bool clsCmcHcf3Drv::CheckE5(const std::vector<std::uint8_t>& f) {
    // The frame is EF EE E5, the nine end bytes, and two hex characters of the frame count.
    if (f.size() != 3 + 9 + 2) return false;
    for (int i = 0; i < 9; ++i)
        if (f[3 + i] != kEndText[i]) return false;
    int hi = HexDigitValue(static_cast<char>(f[12])), lo = HexDigitValue(static_cast<char>(f[13]));
    if (hi < 0 || lo < 0) return false;
    // The count is compared mod 256: after 300 frames, dataFrameCounter is 44 and the radio must
    // send "2C".
    if ((hi << 4 | lo) != dataFrameCounter)
        SetNowError(HcfDrvError::DataCounter);
    else
        Finish();
    return true;
}

// nowError is not touched here, so a success leaves it None as SendCommand set it.
void clsCmcHcf3Drv::Finish() {
    waitState_ = HcfWait::None;
    workMode_ = HcfWorkMode::Idle;
    ClearRxBuffer();
}

// Only an answer timeout is retried; an echo timeout ends the operation at once. A retryCount of 2
// allows up to three sends, and each retry starts the echo wait again.
void clsCmcHcf3Drv::task() {
    if (waitState_ == HcfWait::Echo && tick_.counter() == 0) {
        SetNowError(HcfDrvError::NoEcho);
    } else if (waitState_ == HcfWait::Answer && tick_.counter() == 0) {
        if (retriesLeft_ > 0) {
            --retriesLeft_;
            if (!RetrySend()) SetNowError(HcfDrvError::SendRefused);
        } else {
            SetNowError(HcfDrvError::NoAnswer);
        }
    }
}

}  // namespace klr
