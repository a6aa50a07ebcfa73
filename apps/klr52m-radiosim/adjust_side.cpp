// Radio side of the adjust utility's E8 commands and readings.
#include "apps/klr52m-radiosim/adjust_side.h"

#include <cstdio>
#include <cstdlib>

#include "platform/hex.h"

namespace klr::sim {

namespace {

constexpr std::uint8_t kIdentify = 0xE0, kWrite = 0xE3, kData = 0xE4, kEnd = 0xE5, kMode = 0xE8;
constexpr int kSdChannel = 4;
constexpr int kBpfAddress = 68;
constexpr int kEndTextLength = 9;

// E8 sub-commands that set a stored adjustment value, and where the radio keeps it.
struct Adjustment {
    int subCommand;
    int address;
};
const Adjustment kAdjustments[] = {
    {0x04, 147}, {0x05, 79}, {0x06, 78}, {0x07, 77}, {0x08, 72}, {0x09, 73}, {0x0A, 74}, {0x0C, 68},
    {0x0D, 69},  {0x0E, 70}, {0x0F, 71}, {0x10, 67}, {0x11, 76}, {0x12, 86}, {0x13, 87},
};

bool ParseNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 0);
    return end && *end == '\0';
}

}  // namespace

AdjustSimOptions::AdjustSimOptions() {
    // Plausible monitor values: 7.5 V supply, room temperature, a lithium battery, mid D/A.
    readings.fill(0);
    readings[0] = 0xC0;
    readings[1] = 0x80;
    readings[3] = 0x80;
    readings[4] = 0x30;
    readings[5] = 0x40;
    for (int ch = 11; ch <= 19; ++ch) readings[ch] = 0x80;
}

bool AdjustSimOptions::ParseReading(const std::string& text) {
    std::size_t eq = text.find('=');
    long ch = 0, v = 0;
    if (eq == std::string::npos || !ParseNumber(text.substr(0, eq), ch) ||
        !ParseNumber(text.substr(eq + 1), v) || ch < 0 || ch > 255 || v < 0 || v > 255)
        return false;
    readings[ch] = static_cast<int>(v);
    return true;
}

bool AdjustSimOptions::ParseBpfPeak(const std::string& text) {
    long v = 0;
    if (text.size() < 4 || text[0] != 'T' || text[1] < '1' || text[1] > '4' || text[2] != '=' ||
        !ParseNumber(text.substr(3), v) || v < -128 || v > 127)
        return false;
    bpfPeaks[text[1] - '1'] = static_cast<int>(v);
    return true;
}

AdjustSide::AdjustSide(cmcEeprom& image, CloneSide& clone, const AdjustSimOptions& options, bool verbose)
    : image_(image), clone_(clone), options_(options), verbose_(verbose) {}

void AdjustSide::Log(const std::string& text) const {
    if (verbose_) std::fprintf(stderr, "radiosim: %s\n", text.c_str());
}

int AdjustSide::Reading(int channel) const {
    channel &= 0xFF;
    bool tuned = false;
    int distance = 0;
    for (int p = 0; p < 4; ++p) {
        if (!options_.bpfPeaks[p]) continue;
        tuned = true;
        int v = static_cast<std::int8_t>(image_.Data()[kBpfAddress + p]);
        distance += std::abs(v - *options_.bpfPeaks[p]);
    }
    if (channel != kSdChannel || !tuned) return options_.readings[channel];
    int value = 200 - 3 * distance;
    return value < 0 ? 0 : value;
}

bool AdjustSide::Handle(const cmcBuff& f, SimLine& line) {
    if (f.Length() < 4 || f[1] != 0xEE || f[2] != 0xEF) return false;
    // The utility never sends the normal-speed command: the radio drops back by itself once
    // the high-speed transfer is over and the computer talks at 9600 again.
    if (line.Baud() != 9600 && line.ProgramBaud() == 9600) line.SetBaud(9600);

    switch (f[3]) {
    case kIdentify: writing_ = false; return false;
    case kWrite:
        writing_ = true;
        framesIn_ = 0;
        return false;
    case kData:
        if (writing_) ++framesIn_;
        return false;
    case kEnd: {
        if (!writing_) return false;
        writing_ = false;
        if (f.Length() != 4 + kEndTextLength) return false;
        // The utility's end frame has no count; the clone side checks one, so it gets ours.
        cmcBuff counted;
        counted.Assign(f);
        for (char c : ByteToHex(framesIn_)) counted.Append(static_cast<std::uint8_t>(c));
        return clone_.Handle(counted, line);
    }
    case kMode: break;
    default: return false;
    }

    // E8: FE EE EF E8, model word, sub-word, sub-command, parameters.
    if (f.Length() < 9) return false;
    const int sub = f[8];
    const int param = f.Length() > 9 ? f[9] : -1;
    switch (sub) {
    case 0x00: Log("channel " + std::to_string(param)); return true;
    case 0x01:
        if (f.Length() != 10 || param != 0x09) return false;  // the cloning program's form
        line.SetBaud(38400);
        Log("speed now 38400 baud");
        return true;
    case 0x02: return true;
    case 0x03: {
        if (param < 0) return true;
        Log("reading " + std::to_string(param));
        std::string body = {static_cast<char>(f[4]), static_cast<char>(f[5]), static_cast<char>(f[6]),
                            static_cast<char>(f[7]), '\x03'};
        body += ByteToHex(Reading(param));
        std::string frame = "\xFE\xFE\xEF\xEE\xE8" + body + "\xFD";
        if (line.ProgramBaud() == 0 || line.ProgramBaud() == line.Baud()) line.Send(frame);
        return true;
    }
    }
    if (param < 0) return true;
    for (const Adjustment& a : kAdjustments) {
        if (a.subCommand != sub) continue;
        image_.Data()[a.address] = static_cast<std::uint8_t>(param);
        Log("E8 " + ByteToHex(sub) + ": " + ByteToHex(param) + " stored at " + std::to_string(a.address));
    }
    return true;
}

}  // namespace klr::sim
