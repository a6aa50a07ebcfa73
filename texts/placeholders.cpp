// One pass over the pattern: values are copied, never scanned.
#include "texts/placeholders.h"

namespace klr {

std::string FillPlaceholders(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (size_t k = 0; k < pattern.size(); ++k) {
        const char next = k + 1 < pattern.size() ? pattern[k + 1] : '\0';
        if (pattern[k] == '%' && next >= '1' && next <= '9') {
            const size_t n = static_cast<size_t>(next - '1');
            if (n < values.size()) out += values[n];
            ++k;
        } else {
            out.push_back(pattern[k]);
        }
    }
    return out;
}

}  // namespace klr
