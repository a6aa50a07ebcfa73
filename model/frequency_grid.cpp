// Frequency grid rule and MHz text.
#include "model/frequency_grid.h"

#include <algorithm>

#include "model/number_text.h"

namespace klr {

// 12.5 kHz steps satisfy both tests, and 7.5 kHz steps satisfy only the 5 kHz one.
bool IsOnFrequencyGrid(std::uint32_t hz) { return hz % 5000 == 0 || hz % 6250 == 0; }

std::optional<std::uint32_t> SnapFrequency(std::uint32_t hz) {
    // The candidates are tried in rising order, so the lowest match wins. Values below the base or
    // above base + 750 are never tried.
    std::uint32_t base = hz - hz % 1000;
    for (std::uint32_t add : {0u, 250u, 500u, 750u}) {
        if (IsOnFrequencyGrid(base + add)) return base + add;
    }
    return std::nullopt;
}

std::uint32_t ParseFrequencyText(const std::string& text) {
    // Clamping before the cast keeps negative or huge input inside the uint32 range; for example,
    // "-3" becomes 0.
    double x = ReadReal(KeepChars(text, ".", 9)) * 1000000.0 + 0.5;
    x = std::clamp(x, 0.0, 999999999.5);
    return static_cast<std::uint32_t>(x);
}

std::string FrequencyText(std::uint32_t hz) {
    hz = std::min<std::uint32_t>(hz, 999999999u);
    // Five decimals are 10 Hz units, so the last Hz digit is dropped: 446006255 gives "446.00625".
    return Format("%u.%05u", hz / 1000000u, (hz % 1000000u) / 10u);
}

}  // namespace klr
