// Ranges are what a printout or a window can use, not what looks sensible.
#include "shell/overlay_check.h"

#include <charconv>
#include <string>

#include "texts/overlay_numbers.h"

namespace klr {

namespace {

constexpr int kMaxFontPoints = 200;
constexpr int kMaxMarginMm = 100;  // two of them still leave a line on the narrowest paper
constexpr int kMaxDelayMs = 10'000;

void CheckMargins(cmcGTex& texts) {
    const char* entry = "GI_Sys_Printer_Margins";
    if (!texts.Exists(entry)) return;
    std::string text = texts.GetText(entry, 0);
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        size_t comma = rest.find(',');
        std::string_view field = rest.substr(0, comma);
        while (!field.empty() && (field.front() == ' ' || field.front() == '+')) field.remove_prefix(1);
        double mm = 0;
        auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), mm);
        if (ec == std::errc() && (mm < 0 || mm > kMaxMarginMm)) {
            OverlayError(entry, "'" + std::string(field) + "' is not a margin in millimetres (0 to " +
                                    std::to_string(kMaxMarginMm) + ").");
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

// An entry the overlay lacks is left to the first use of it (the missing-entry fault).
void CheckNumber(cmcGTex& texts, const char* entry, int lo, int hi, const char* meaning) {
    if (texts.Exists(entry)) OverlayNumber(entry, texts.GetText(entry, 0), lo, hi, meaning);
}

}  // namespace

void CheckOverlayNumbers(cmcGTex& texts) {
    CheckNumber(texts, "GI_Sys_Printer_FrameFont", 1, kMaxFontPoints, "a font size in points");
    CheckNumber(texts, "GI_Sys_Printer_FontPoints", 1, kMaxFontPoints, "a font size in points");
    CheckMargins(texts);
    CheckNumber(texts, "GI_Sys_TreeChangeDelay", 0, kMaxDelayMs, "a delay in milliseconds");
}

}  // namespace klr
