// A/D and D/A lines and their conversions.
#include "adjust/monitor_blocks.h"

#include <cmath>
#include <cstdio>

namespace klr {

namespace {

struct LineDef {
    int channel;
    const char* label;
};

const LineDef kAd[kAdLines] = {
    {0, "VIN  :"}, {3, "TEMPS:"}, {5, "LVIN :"}, {4, "SD   :"}, {1, "BDET :"},
};

const LineDef kDa[kDaLines] = {
    {16, "BPF T1 :"}, {17, "BPF T2 :"}, {18, "BPF T3 :"}, {19, "T4/POW :"}, {12, "REF    :"},
    {13, "MOD BAL:"}, {14, "Dev    :"}, {11, "C.Tone :"}, {15, "SQL Lev:"},
};

// Pads on the left to width and never cuts a longer text.
std::string RightIn(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Volts(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fV", v);
    return RightIn(text, 7);
}

// Takes the reading on a 5 V scale, then a resistance ratio, then Kelvin by the B-parameter
// equation, then Celsius. 0 would divide by zero and 255 makes r zero, so both show an error.
// Example: 128 gives about 9.27'C.
std::string Temperature(int v) {
    if (v == 0 || v == 255) return RightIn("*Error", 8);
    double x = v * 5.0 / 255.0;
    double r = (500000.0 - 100000.0 * x) / x / 47000.0;
    double t = 1.0 / (std::log(r) / 4000.0 + 1.0 / 298.15) - 273.15;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f'C", t);
    return RightIn(text, 8);
}

std::string Percent(int v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", v * 100.0 / 255.0);
    return RightIn(text, 7);
}

}  // namespace

int MonitorChannel(MonitorBlock block, int line) {
    return block == MonitorBlock::AD ? kAd[line].channel : kDa[line].channel;
}

const char* MonitorLabel(MonitorBlock block, int line) {
    return block == MonitorBlock::AD ? kAd[line].label : kDa[line].label;
}

const char* MonitorHeading(MonitorBlock block) { return block == MonitorBlock::AD ? "[A/D]" : "[D/A]"; }

std::string MonitorValue(MonitorBlock block, int line, int v) {
    if (block == MonitorBlock::AD) {
        switch (line) {
        case 0: return Volts(v * 10.0 / 255.0);
        case 1: return Temperature(v);
        case 4: {
            // From 175 up it shows dry battery, below 83 Ni-Cd/Ni-MH, and between them Li-ion.
            const char* battery = v >= 175 ? "(Dry Battery)" : v < 83 ? "(Ni-Cd,Ni-MH)" : "(Li-ion)";
            return Volts(v * 5.0 / 255.0) + battery;
        }
        default: return Volts(v * 5.0 / 255.0);
        }
    }
    const int channel = kDa[line].channel;
    // MOD BAL and SQL Lev are shown as a share of 255, so 128 gives 50.20%.
    if (channel == 13 || channel == 15) return Percent(v);
    return Volts(v * 5.0 / 255.0);
}

std::string MonitorLine(MonitorBlock block, int line, int v) {
    char head[16];
    std::snprintf(head, sizeof head, "%3d:", MonitorChannel(block, line));
    std::string text = head;
    // A negative value means no reading yet, shown as question marks.
    if (v < 0) return text + "??h:" + MonitorLabel(block, line) + RightIn("???", 7);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02Xh:", v & 0xFF);
    return text + hex + MonitorLabel(block, line) + MonitorValue(block, line, v);
}

// Returns the byte, or -1 on any mismatch. The body must be exactly 7 bytes, its first four bytes
// printed as hex must equal modelWord+subWord, and byte 4 must be 03h. Bytes 5 and 6 are ASCII hex
// digits of either case, so '9' and 'C' give 9Ch = 156.
int ParseReading(const std::string& modelWord, const std::string& subWord,
                 const std::vector<std::uint8_t>& body) {
    if (body.size() != 7) return -1;
    char words[16];
    std::snprintf(words, sizeof words, "%02X%02X%02X%02X", body[0], body[1], body[2], body[3]);
    if (std::string(words) != modelWord + subWord || body[4] != 0x03) return -1;
    auto digit = [](std::uint8_t c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    int hi = digit(body[5]), lo = digit(body[6]);
    return hi < 0 || lo < 0 ? -1 : hi << 4 | lo;
}

}  // namespace klr
