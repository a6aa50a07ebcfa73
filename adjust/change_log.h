// The change log: every stored value sent to a radio (time, item, old and new value, who sent
// it), kept for the window's panel and appended to one log file per day.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "adjust/stored_values.h"

namespace klr {

struct ChangeLogEntry {
    std::time_t when = 0;
    std::string title;
    int from = 0;
    int to = 0;
    ChangeSource source = ChangeSource::Step;
    std::string radio;  // model and sub-word, "2457/0100"
};

class AdjustChangeLog {
public:
    // Files go to folder; an empty folder keeps the log in memory only.
    explicit AdjustChangeLog(std::string folder) : folder_(std::move(folder)) {}

    void Add(const ValueChange& change, const std::string& radio, std::time_t when);
    const std::vector<ChangeLogEntry>& Entries() const { return entries_; }
    // The day's file of a time ("2026-12-13.log" in the folder).
    std::string FileFor(std::time_t when) const;
    const std::string& Folder() const { return folder_; }
    // Why the last append failed (file and cause); empty when it worked.
    const std::string& LastError() const { return error_; }

    // "2026-12-13 05:01:02  2457/0100  Power(Hi)  64 -> 69  (step)".
    static std::string Line(const ChangeLogEntry& entry);

private:
    std::string folder_;
    std::vector<ChangeLogEntry> entries_;
    std::string error_;
};

// $XDG_DATA_HOME/klr52m/adjust-log, or ~/.local/share/klr52m/adjust-log.
std::string DefaultChangeLogFolder();

}  // namespace klr
