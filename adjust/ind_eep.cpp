// Channel readout and the parameter page.
#include "adjust/ind_eep.h"

#include <cstdio>

namespace klr {

namespace {

// 0x47 gives 47; 0x4A gives -1.
int DecimalByte(std::uint8_t b) {
    int hi = b >> 4, lo = b & 0x0F;
    return hi > 9 || lo > 9 ? -1 : hi * 10 + lo;
}

struct ParaRow {
    const char* label;
    // A negative address prints "---" on the page.
    int address;  // -1: the place of this value in the image is not known here
    bool isSigned;
};

// Order of the page; values whose place is unknown show "---".
const ParaRow kParaRows[] = {
    {"POW HI Level", 79, false},
    {"POW L2 Level", 78, false},
    {"POW L1 Level", 77, false},
    {"Balance Level", 74, false},
    {"MOD W Level", 72, false},
    {"MOD N Level", 73, false},
    {"C.Tone Level", 76, false},
    {"SQL Level", 147, false},
    {"BPF T1 Level", 68, true},
    {"BPF T2 Level", 69, true},
    {"BPF T3 Level", 70, true},
    {"BPF T4 Level", 71, true},
    {"MOD Slant(Freq) Band0", -1, false},
    {"MOD Slant(Freq) Band1", -1, false},
    {"MOD Slant(Freq) Band2", -1, false},
    {"MOD Slant(Freq) Band3", -1, false},
    {"MOD Slant(Freq) Band4", -1, false},
    {"Tone Slant(Freq) Band0", -1, false},
    {"Tone Slant(Freq) Band1", -1, false},
    {"Tone Slant(Freq) Band2", -1, false},
    {"Tone Slant(Freq) Band3", -1, false},
    {"Tone Slant(Freq) Band4", -1, false},
    {"POW Slant(Freq) Band0", -1, false},
    {"POW Slant(Freq) Band1", -1, false},
    {"POW Slant(Freq) Band2", -1, false},
    {"POW Slant(Freq) Band3", -1, false},
    {"POW Slant(Freq) Band4", -1, false},
    {"MOD Slant(Temp) Area", -1, false},
    {"Tone Slant(Temp) Area", -1, false},
    {"SQL Slant(Temp) Area", -1, false},
    {"CTCSS Tone Correction", -1, false},
    {"LTR W Tone Correction", -1, false},
    {"LTR N Tone Correction", -1, false},
    {"MOD W Correction", -1, false},
    {"MOD N Correction", -1, false},
};

// "SQL Level" becomes 20 blanks, "SQL Level:" and a blank. A label of 30 characters or more gets
// no padding.
std::string Label(const std::string& label) {
    // Label and colon right-aligned in 30 characters, then the blank.
    std::string head = label + ":";
    if (head.size() < 30) head = std::string(30 - head.size(), ' ') + head;
    return head + " ";
}

}  // namespace

// Any code other than 1 or 2 reads as High.
std::string PowerName(int code) {
    switch (code) {
    case 1: return "Low2";
    case 2: return "Low1";
    default: return "High";
    }
}

// 145500000 Hz gives "145.500"; the unit is added by the caller, unlike Mhz5.
std::string Mhz3(double hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", hz / 1000000.0);
    return text;
}

std::string Mhz5(double hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5fMHz", hz / 1000000.0);
    return text;
}

int clsIndEep_RigR51M::RigR51MEep_GetChRFPower(int ch) const {
    int at = ChannelAddress(ch) + 12;
    // Bit 1 is tested first, so a byte with both bits set reads as 2.
    if (eep_.ReadBit(at, 1)) return 2;
    if (eep_.ReadBit(at, 0)) return 1;
    return 0;
}

double clsIndEep_RigR51M::ReadFreqBlock(int address) const {
    std::uint32_t hz = 0;
    // Bytes 01 02 03 04 give 0x01020304 = 16909060 Hz.
    for (int i = 0; i < 4; ++i) hz = hz << 8 | eep_.ReadByte(address + i);
    return static_cast<double>(hz);
}

double clsIndEep_RigR51M::ReadBaseFreqBlock() const {
    int high = DecimalByte(eep_.ReadByte(48)), low = DecimalByte(eep_.ReadByte(92));
    if (high < 0 || low < 0) return -1;
    // Bytes 0x14 and 0x55 give (1400+55)*100000 = 145500000 Hz, shown as "145.500MHz".
    return (high * 100.0 + low) * 100000.0;
}

std::string clsIndEep_RigR51M::RigR51MEep_DispPara() const {
    std::string page;
    for (const ParaRow& row : kParaRows) {
        page += Label(row.label);
        if (row.address < 0) {
            page += "---";
        } else {
            int v = eep_.ReadByte(row.address);
            // Signed values are stored as two's complement bytes: 200 shows as -56.
            if (row.isSigned && v > 127) v -= 256;
            page += std::to_string(v);
        }
        page += "\n";
    }
    double base = ReadBaseFreqBlock();
    page += Label("Base Frequency") + (base < 0 ? std::string("---") : Mhz3(base)) + "MHz\n";
    page += Label("REF Level") + std::to_string(eep_.ReadByte(67)) + "\n";
    page += Label("RSSI L0 Level") + std::to_string(eep_.ReadByte(86)) + "\n";
    page += Label("RSSI L2 Level") + std::to_string(eep_.ReadByte(87)) + "\n";
    page += "\n       EEPROM Data\n";
    page += RigR51MEep_DispDebug();
    return page;
}

std::string clsIndEep_RigR51M::RigR51MEep_DispDebug() const {
    std::string dump;
    char text[16];
    // Rows of 16 bytes under a four-digit hex address; the inner test shortens the last row when
    // the size is not a multiple of 16.
    for (int row = 0; row < eep_.eeSize(); row += 16) {
        std::snprintf(text, sizeof text, "%04X:", row);
        dump += text;
        for (int i = row; i < row + 16 && i < eep_.eeSize(); ++i) {
            std::snprintf(text, sizeof text, " %02X", eep_.ReadByte(i));
            dump += text;
        }
        dump += "\n";
    }
    return dump;
}

}  // namespace klr
