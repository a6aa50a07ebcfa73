// Clone-information cells: what the radio said about itself in its last identify answer.
#include <cctype>

#include "model/cell_steps.h"
#include "model/number_text.h"
#include "texts/overlay_texts.h"

namespace klr {

namespace {

// These are byte offsets into the radio's identify answer (RadioInfo).
constexpr int kRevision = 34;
constexpr int kComment1 = 2;
constexpr int kComment2 = 18;
constexpr int kSerial = 37;
constexpr int kOption = 46;
constexpr int kStatus = 48;

std::string Line0(const char* entry) { return cmcGTex::Current().GetText(entry, 0); }

// The serial is eight ASCII hex characters at offset 37, split 2/1/5 and printed in decimal.
// Example: "0A3000FF" gives a = 10, b = 3, d = 255, shown as "010/03/000255". Any non-hex
// character gives the dashed form.
std::string SerialText(const std::array<std::uint8_t, kRadioInfoSize>& info) {
    std::string hex(info.begin() + kSerial, info.begin() + kSerial + 8);
    for (char ch : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return "---/--/------";
    }
    unsigned a = static_cast<unsigned>(std::stoul(hex.substr(0, 2), nullptr, 16));
    unsigned b = static_cast<unsigned>(std::stoul(hex.substr(2, 1), nullptr, 16));
    unsigned d = static_cast<unsigned>(std::stoul(hex.substr(3, 5), nullptr, 16));
    return Format("%03u/%02u/%06u", a, b, d);
}

}  // namespace

bool CloneInfoCellStep(CellCall& c) {
    const auto& info = c.app.RadioInfo;
    switch (c.Id()) {
    case CL_CloneInfo_Revision:
        // The high and low nibbles are shown as major and minor. Example: 0x12 shows "1.2".
        c.Show(Format("%d.%d", info[kRevision] >> 4, info[kRevision] & 0x0F));
        return true;
    case CL_CloneInfo_Comment: {
        // Index 1 shows the second comment and any other index the first. Each is 16 bytes, with
        // non-printable bytes shown as blanks and trailing blanks trimmed.
        int at = c.Index() == 1 ? kComment2 : kComment1;
        std::string text;
        for (int k = 0; k < 16; ++k) {
            std::uint8_t ch = info[static_cast<size_t>(at + k)];
            text.push_back(ch >= 32 && ch <= 126 ? static_cast<char>(ch) : ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        c.Show(text);
        return true;
    }
    case CL_CloneInfo_PllRef: {
        int s = info[kStatus] & 7;
        int e = ((s & 1) << 2) | (s & 2) | ((s >> 2) & 1);
        c.Show(cmcGTex::Current().GetText("GI_Mess_CloneInfo_PllRef", e));
        return true;
    }
    case CL_CloneInfo_Option: {
        std::string text;
        std::uint8_t o = info[kOption];
        // Bit 0x20 means an option is present and bit 0x10 chooses which of the two texts is
        // shown. Bit 0x08 adds a separate line. Each shown line ends with a newline, and no option
        // bits give an empty cell.
        if (o & 0x20) {
            text += Line0((o & 0x10) ? "GI_Mess_CloneInfo_Opt_Ut110" : "GI_Mess_CloneInfo_Opt_Ut109");
            text += "\n";
        }
        if (o & 0x08) text += Line0("GI_Mess_CloneInfo_Opt_Ut113") + "\n";
        c.Show(text);
        return true;
    }
    case CL_CloneInfo_OverVolt:
        // Status bit 0x08 shows the over-voltage text; otherwise the cell is emptied.
        c.Show((info[kStatus] & 0x08) ? Line0("GI_Mess_CloneInfo_OverVolt") : std::string());
        return true;
    case CL_CloneInfo_Esn: c.Show(SerialText(info)); return true;
    // Other ids are left for other steps.
    default: return false;
    }
}

}  // namespace klr
