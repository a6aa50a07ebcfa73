// Clone data file text for tests.
#include "tests/support/clone_file_text.h"

#include <cstdio>

namespace klr::test {

void MakeSignedImage(cmcEeprom& image) {
    image.SetSize(kImageSize);
    for (int a = 0; a < kImageSize; ++a)
        image.Data()[a] = static_cast<std::uint8_t>((a * 7 + a / 256) & 0xFF);
    std::uint8_t* d = image.Data();
    d[0x0000] = 0x23;
    d[0x0001] = 0x36;
    d[0x0002] = 0x01;
    for (int i = 0; i < 8; ++i) d[0x0080 + i] = static_cast<std::uint8_t>("Zerk Inc"[i]);
    d[0x0088] = 0x05;
    d[0x0DB9] = 0x00;
    d[0x112F] = 0x02;
}

std::vector<std::string> CloneFileLines(const cmcEeprom& image, const std::string& header,
                                        const std::string& mapRevLine) {
    std::vector<std::string> lines = {header, "#Comment=test", mapRevLine};
    for (int a = 0; a < image.Size(); a += 16) {
        char buf[64];
        int n = std::snprintf(buf, sizeof buf, "%04X10", a);
        for (int i = 0; i < 16; ++i) n += std::snprintf(buf + n, sizeof buf - n, "%02X", image.Data()[a + i]);
        lines.emplace_back(buf);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    return text;
}

}  // namespace klr::test
