// The fleet's table, summary and report.
#include "apps/klr52m-cli/fleet_table.h"

#include <algorithm>

#include "shell/csv_records.h"

namespace klr::cli {

namespace {

// Rounds to the nearest second and prints m:ss: 125.6 gives 126, shown as "2:06". A negative
// value, which SecondsLeft uses for "too little to go by", gives an empty cell.
std::string Minutes(double seconds) {
    if (seconds < 0) return "";
    const int s = static_cast<int>(seconds + 0.5);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

// Row 0, as in a fleet read, leaves the cell empty.
std::string RowText(int row) { return row > 0 ? "line " + std::to_string(row) : ""; }

// Columns padded to their widest entry; the last column is left as it is.
std::string Aligned(const std::vector<std::vector<std::string>>& lines) {
    // Lines may differ in length. widths grows to the longest line, and each column's width is its
    // widest entry.
    std::vector<size_t> widths;
    for (const auto& line : lines) {
        widths.resize(std::max(widths.size(), line.size()));
        for (size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
    }
    std::string text;
    for (const auto& line : lines) {
        std::string out;
        for (size_t c = 0; c < line.size(); ++c) {
            out += line[c];
            // Two spaces follow each column except the last.
            if (c + 1 < line.size()) out += std::string(widths[c] - line[c].size() + 2, ' ');
        }
        // Drops trailing spaces left by empty cells. An all-space line ends up empty, since npos +
        // 1 is 0.
        out.erase(out.find_last_not_of(' ') + 1);
        text += out + "\n";
    }
    return text;
}

}  // namespace

void LiveTable::Show(const std::vector<FleetPort>& ports) {
    const auto now = FleetPort::Clock::now();
    // Without a terminal, told_ holds the phase last printed for each port, and only changes are
    // printed. It starts at Waiting, so waiting ports print nothing at first.
    if (!terminal_) {
        told_.resize(ports.size(), FleetPhase::Waiting);
        for (size_t k = 0; k < ports.size(); ++k) {
            const FleetPort& p = ports[k];
            if (p.phase == told_[k]) continue;
            told_[k] = p.phase;
            if (p.Finished())
                std::fprintf(out_, "%s: %s: %s\n", p.device.c_str(), PhaseName(p.phase), p.result.c_str());
            else
                std::fprintf(out_, "%s: %s%s\n", p.device.c_str(), PhaseName(p.phase),
                             p.identity.empty() ? "" : (" (radio " + p.identity + ")").c_str());
        }
        std::fflush(out_);
        return;
    }
    std::vector<std::vector<std::string>> lines = {{"PORT", "RADIO", "PHASE", "%", "LEFT"}};
    for (const FleetPort& p : ports) {
        lines.push_back({p.device, p.identity, PhaseName(p.phase),
                         std::to_string(static_cast<int>(p.Done() * 100 + 0.5)) + "%",
                         p.Finished() ? "" : Minutes(p.SecondsLeft(now))});
    }
    // Moves the cursor up over the previous drawing. ESC[2K then clears each line before it is
    // rewritten, so a shorter line leaves no old characters behind.
    if (drawnLines_ > 0) std::fprintf(out_, "\x1b[%dA", drawnLines_);
    const std::string text = Aligned(lines);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        std::fprintf(out_, "\x1b[2K%s\n", text.substr(at, end - at).c_str());
        at = end + 1;
    }
    // Each row is one text line, so the row count is the number of lines to move up next time.
    drawnLines_ = static_cast<int>(lines.size());
    std::fflush(out_);
}

std::string FleetSummary(const std::vector<FleetPort>& ports, const char* fileCaption) {
    const auto now = FleetPort::Clock::now();
    // fileCaption heads the file column, which holds the backup in a write and the image in a
    // read.
    std::vector<std::vector<std::string>> lines = {{"PORT", "ROW", "RADIO", "TIME", fileCaption, "RESULT"}};
    for (const FleetPort& p : ports) {
        lines.push_back({p.device, RowText(p.row), p.identity, Minutes(p.Seconds(now)), p.file, p.result});
    }
    return Aligned(lines);
}

std::string FleetReport(const std::vector<FleetPort>& ports) {
    const auto now = FleetPort::Clock::now();
    std::string csv = CsvRecordText({"port", "row", "radio", "succeeded", "result", "seconds", "file"});
    for (const FleetPort& p : ports) {
        char seconds[32];
        // Seconds with one decimal; a port that never started reports 0.0.
        std::snprintf(seconds, sizeof seconds, "%.1f", p.Seconds(now));
        csv += CsvRecordText({p.device, p.row > 0 ? std::to_string(p.row) : "", p.identity,
                              p.phase == FleetPhase::Succeeded ? "yes" : "no", p.result, seconds, p.file});
    }
    return csv;
}

}  // namespace klr::cli
