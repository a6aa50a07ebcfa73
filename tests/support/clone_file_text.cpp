// Clone data file text for tests.
#include "tests/support/clone_file_text.h"

#include <cstdio>

#include "image/clone_file.h"
#include "image/signature.h"

namespace klr::test {

// Each address gets a pattern computed from the address itself, e.g. address 300 gives (2100 + 1)
// & 0xFF = 53, and then the signature is stamped; the revision byte is written last, so it
// overrides whatever the pattern or the stamp left there.
void MakeSignedImage(cmcEeprom& image) {
    image.SetSize(kImageSize);
    for (int a = 0; a < kImageSize; ++a)
        image.Data()[a] = static_cast<std::uint8_t>((a * 7 + a / 256) & 0xFF);
    StampSignature(image);
    image.Data()[kDataRevisionAddress] = 0x02;
}

std::vector<std::string> CloneFileLines(const cmcEeprom& image, const std::string& header,
                                        const std::string& mapRevLine) {
    std::vector<std::string> lines = {header, "#Comment=test", mapRevLine};
    for (int a = 0; a < image.Size(); a += 16) {
        char buf[64];
        // Each line starts with the address as four hex digits and the byte count 10 (16 in hex),
        // so address 0x20 gives "002010" followed by 32 hex digits.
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
