/*
 * Reads the leading decimal number of an overlay entry's text and checks it against the caller's
 * bounds. A malformed or out-of-range value ends the program through Fatal, with a message naming
 * the entry, the text and the expected range.
 */
#include "texts/overlay_numbers.h"

#include <cctype>

#include "platform/ui_services.h"

namespace klr {

void OverlayError(const std::string& entry, const std::string& cause) {
    Fatal("Overlay error in '" + entry + "': " + cause);
}

int OverlayNumber(const std::string& entry, std::string_view text, int lo, int hi, const char* meaning) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool tooLong = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at ten nines keeps value * 10 inside long long however many digits follow, and
        // the flag makes any capped number fail the range check.
        if (value > 9'999'999'999LL) tooLong = true, value = 9'999'999'999LL;
    }
    if (negative) value = -value;
    if (tooLong || value < lo || value > hi) {
        OverlayError(entry, "'" + std::string(text) + "' is not " + meaning + " (" + std::to_string(lo) +
                                " to " + std::to_string(hi) + ").");
    }
    return static_cast<int>(value);
}

}  // namespace klr
