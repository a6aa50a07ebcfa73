// Greedy line breaking: as many words per line as fit, long words split by characters.
#include "sheets/text_wrap.h"

#include "sheets/text_metrics.h"

namespace klr {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest start of word that fits width, at a character boundary; at least one character.
size_t FittingPrefix(const TextMetrics& m, const cmcFont& font, std::string_view word, int width) {
    size_t best = 0;
    for (size_t end = 1; end <= word.size(); ++end) {
        if (end < word.size() && IsContinuation(word[end])) continue;
        if (m.LineWidth(font, word.substr(0, end)) > width) break;
        best = end;
    }
    if (best == 0) {
        best = 1;
        while (best < word.size() && IsContinuation(word[best])) ++best;
    }
    return best;
}

void WrapLine(const TextMetrics& m, const cmcFont& font, std::string_view line, int width,
              std::vector<std::string>& out) {
    if (m.LineWidth(font, line) <= width) {
        out.emplace_back(line);
        return;
    }
    // Words one blank apart; blanks at a break are dropped.
    std::string current;
    size_t pos = 0;
    for (;;) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(pos, end - pos);
        const std::string joined = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (m.LineWidth(font, joined) <= width) {
            current = joined;
            pos = end;
        } else if (!current.empty()) {
            out.push_back(std::move(current));  // the word starts the next line
            current.clear();
        } else {
            const size_t cut = FittingPrefix(m, font, word, width);
            out.emplace_back(word.substr(0, cut));
            pos += cut;
        }
    }
    if (!current.empty() || out.empty()) out.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> WrapText(const TextMetrics& metrics, const cmcFont& font, std::string_view text,
                                  int width) {
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        WrapLine(metrics, font, text.substr(start, nl == std::string_view::npos ? nl : nl - start), width,
                 lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace klr
