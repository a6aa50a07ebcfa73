// The radio's side of cloning.
#include "apps/klr52m-radiosim/clone_side.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "link/clone_frames.h"

namespace klr::sim {

namespace {

std::string RadioFrame(std::uint8_t command, const std::string& body) {
    return std::string("\xFE\xFE\xEF\xEE") + static_cast<char>(command) + body + "\xFD";
}

// The information block a TR-R52M reports: length, two comments, revision, the compatibility
// byte 5, serial number, option and status bytes. No byte of it may be FE or FD.
std::string InfoBlock(const CloneFaults& f) {
    int length = f.shortInfo ? 40 : 52;
    std::string info(static_cast<std::size_t>(length), '\0');
    info[0] = static_cast<char>(length);
    std::memcpy(&info[2], "EMULATED RADIO  ", 16);
    if (length >= 34) std::memcpy(&info[18], "BENCH UNIT 1    ", 16);
    if (length > 36) {
        info[34] = 0x12;
        info[35] = static_cast<char>(f.byte35);
    }
    if (length >= 45) std::memcpy(&info[37], "0052A1F3", 8);
    if (length > 48) {
        info[46] = 0x20;
        info[48] = 0x01;
    }
    return info;
}

}  // namespace

CloneSide::CloneSide(cmcEeprom& image, const CloneFaults& faults, std::function<void()> saved, bool verbose)
    : image_(image), faults_(faults), saved_(std::move(saved)), verbose_(verbose) {}

void CloneSide::Log(const std::string& text) const {
    if (verbose_) std::fprintf(stderr, "radiosim: %s\n", text.c_str());
}

void CloneSide::Answer(SimLine& line, const std::string& bytes) {
    if (faults_.silent) return;
    // On a real cable bytes at the wrong speed arrive as garbage; here they are not sent at all.
    if (line.ProgramBaud() != 0 && line.ProgramBaud() != line.Baud()) {
        Log("the program's port runs at " + std::to_string(line.ProgramBaud()) + " baud, the radio at " +
            std::to_string(line.Baud()) + ": answer lost");
        return;
    }
    line.Send(bytes);
}

bool CloneSide::Handle(const cmcBuff& f, SimLine& line) {
    if (f.Length() < 4 || f[1] != 0xEE || f[2] != 0xEF) return false;
    switch (f[3]) {
    case kCmdIdentify:
        Log("identify");
        Identify(line);
        return true;
    case kCmdReadRequest:
        Log("clone read at " + std::to_string(line.Baud()) + " baud");
        StartSending(line);
        return true;
    case kCmdWriteRequest:
        Log("clone write at " + std::to_string(line.Baud()) + " baud");
        receiving_ = true;
        writeOk_ = true;
        framesIn_ = 0;
        incoming_.SetSize(image_.Size());
        incoming_.Assign(image_);
        return true;
    case kCmdData:
        if (receiving_) TakeData(f);
        return receiving_;
    case kCmdEnd:
        if (receiving_) EndOfWrite(f, line);
        return true;
    case kCmdMode:
        // Speed change: model, second word, sub-command 01, "09" high or "27" normal.
        if (f.Length() == 11 && f[8] == 0x01) {
            if (f[9] == 0x30 && f[10] == 0x39)
                line.SetBaud(38400);
            else if (f[9] == 0x32 && f[10] == 0x37)
                line.SetBaud(9600);
            Log("speed now " + std::to_string(line.Baud()) + " baud");
            return true;
        }
        return false;
    default: return false;
    }
}

void CloneSide::Identify(SimLine& line) {
    std::string body;
    body += faults_.wrongModel ? "\x24\x58" : "\x24\x57";
    body += std::string(2, '\0');
    body += InfoBlock(faults_);
    Answer(line, RadioFrame(faults_.wrongCommand ? kCmdReadRequest : kCmdIdentifyAnswer, body));
}

void CloneSide::StartSending(SimLine&) {
    sending_ = true;
    nextFrame_ = 0;
}

void CloneSide::Poll(SimLine& line) {
    if (receiving_ && !hungUp_ && faults_.hangUpAfter >= 0 && framesIn_ >= faults_.hangUpAfter) {
        Log("cable pulled");
        line.HangUp();
        hungUp_ = true;
        return;
    }
    // Frames are queued a few at a time, so a stall or a pulled cable happens where asked, yet
    // soon enough that the line never idles between them.
    while (sending_ && !hungUp_ && line.Queued() < 256) {
        int n = nextFrame_;
        if (n == faults_.hangUpAfter) {
            if (line.Queued() > 0) return;  // exactly n frames cross before the cable goes
            Log("cable pulled");
            line.HangUp();
            hungUp_ = true;
            return;
        }
        if (n == faults_.stallAfter) {
            Log("stalled");
            sending_ = false;
            return;
        }
        const int frames = image_.Size() / 16;
        if (n >= frames && faults_.endless != Endless::No) {
            const int from = faults_.endless == Endless::Wrap ? n % frames : frames - 1;
            const std::size_t queued = line.Queued();
            Answer(line, RadioFrame(kCmdData, DataFrameBody(from * 16, image_.Data() + from * 16, 16)));
            ++nextFrame_;
            // Once the program's port has gone back to another speed the answers are lost and
            // queue nothing: without this return the loop would never end, nor see a stop.
            if (line.Queued() == queued) return;
            continue;
        }
        if (n == frames) {
            char count[3];
            std::snprintf(count, sizeof count, "%02X", (frames + (faults_.wrongEndCount ? 1 : 0)) & 0xFF);
            Answer(line, RadioFrame(kCmdEnd, "Zerk Inc." + std::string(count)));
            sending_ = false;
            return;
        }
        if (n == faults_.overflowAt) {
            Answer(line, "\xFE" + std::string(600, '0'));
        } else {
            int from = n == faults_.repeatAt && n > 0 ? n - 1 : n;
            int address = n == faults_.outOfRangeAt ? image_.Size() : from * 16;
            std::string body = DataFrameBody(address, image_.Data() + from * 16, 16);
            if (n == faults_.badChecksumAt) body.back() = body.back() == '0' ? '1' : '0';
            if (faults_.lowerCase) {
                for (char& c : body) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            if (n == faults_.strayFeAt) body.insert(body.size() / 2, 1, '\xFE');
            if (n == faults_.noiseAt) Answer(line, std::string("\x00\x13\xFD junk \xFF\x11", 11));
            Answer(line, RadioFrame(kCmdData, body));
        }
        ++nextFrame_;
        if (faults_.silent) sending_ = false;
    }
}

void CloneSide::TakeData(const cmcBuff& f) {
    // The computer's frames are checked with the same rules the computer applies to ours.
    cmcBuff mirrored;
    mirrored.Assign(f);
    mirrored[1] = 0xEF;
    mirrored[2] = 0xEE;
    cmcBuff received;
    ReadTarget target{0, image_.Size() - 1, &incoming_, &received, framesIn_};
    if (CheckReadFrame(mirrored, target) == CloneCode::DataAccepted) {
        ++framesIn_;
    } else {
        writeOk_ = false;
    }
}

void CloneSide::EndOfWrite(const cmcBuff& f, SimLine& line) {
    receiving_ = false;
    cmcBuff mirrored;
    mirrored.Assign(f);
    mirrored[1] = 0xEF;
    mirrored[2] = 0xEE;
    ReadTarget target{0, image_.Size() - 1, &incoming_, nullptr, framesIn_};
    bool ok = writeOk_ && CheckReadFrame(mirrored, target) == CloneCode::Success && !faults_.refuseWrite;
    Log(std::to_string(framesIn_) + " data frames written, " + (ok ? "accepted" : "refused"));
    if (ok) {
        image_.Assign(incoming_);
        // A failing memory cell: the write is acknowledged, one byte holds something else.
        if (image_.InRange(faults_.wrongByteAt))
            image_.SetByte(faults_.wrongByteAt,
                           static_cast<std::uint8_t>(~image_.GetByte(faults_.wrongByteAt)));
        if (saved_) saved_();
    }
    Answer(line, RadioFrame(kCmdWriteAck, std::string(1, ok ? '\0' : '\x01')));
}

}  // namespace klr::sim
