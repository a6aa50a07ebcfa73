// The change log's entries and its per-day files.
#include "adjust/change_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/local_time.h"

namespace klr {

std::string DefaultChangeLogFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // XDG_DATA_HOME is used only when it is an absolute path; otherwise HOME is used, or "." when
    // HOME is unset or empty.
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/klr52m/adjust-log";
}

std::string AdjustChangeLog::FileFor(std::time_t when) const {
    // One file per local calendar day, named in %Y-%m-%d form.
    return folder_ + "/" + LocalTimeText(when, "%Y-%m-%d") + ".log";
}

std::string AdjustChangeLog::Line(const ChangeLogEntry& e) {
    return LocalTimeText(e.when, "%Y-%m-%d %H:%M:%S") + "  " + e.radio + "  " + e.title + "  " +
           std::to_string(e.from) + " -> " + std::to_string(e.to) + "  (" + ChangeSourceName(e.source) + ")";
}

void AdjustChangeLog::Add(const ValueChange& change, const std::string& radio, std::time_t when) {
    // at() throws std::out_of_range when the change's index is not in StoredValues().
    ChangeLogEntry entry{when, StoredValues().at(change.index).title, change.from, change.to, change.source,
                         radio};
    // The entry is kept in memory even when there is no folder or the append below fails.
    entries_.push_back(entry);
    if (folder_.empty()) return;
    const std::string file = FileFor(when);
    std::error_code ec;
    // A failure to create the folder is not checked here; it surfaces as the failed open below.
    std::filesystem::create_directories(folder_, ec);
    // The file is opened in append mode on every Add, so earlier lines of the day are kept.
    std::ofstream out(file, std::ios::app);
    if (out) out << Line(entry) << "\n";
    out.flush();
    // errno is read at once, before anything else can change it; a later successful append clears
    // the error, so LastError only ever describes the most recent one.
    if (!out) {
        const int err = errno;
        error_ =
            "Cannot write the change log " + file + ": " + (err ? std::strerror(err) : "write failed") + ".";
    } else {
        error_.clear();
    }
}

}  // namespace klr
