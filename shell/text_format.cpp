// Filling one placeholder of an overlay text.
#include "shell/text_format.h"

namespace klr {

namespace {

// Only the first placeholder of the given kind is filled; later ones and other specifiers stay as
// written, e.g. Fill("%d%% of %d", "5", 'd') gives "5% of %d". A lone '%' at the very end is kept.
std::string Fill(const std::string& format, const std::string& value, char kind) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            char next = format[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (!filled && next == kind) {
                // The value is appended as is and never scanned, so a '%' inside it stays literal.
                out += value;
                filled = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace

std::string FormatText(const std::string& format, const std::string& value) {
    return Fill(format, value, 's');
}

std::string FormatText(const std::string& format, int value) {
    return Fill(format, std::to_string(value), 'd');
}

}  // namespace klr
