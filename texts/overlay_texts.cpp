// cmcGTex: index scan, move-to-front index list, resumed multi-line reads and a line cache.
#include "texts/overlay_texts.h"

#include <algorithm>

#include "platform/ui_services.h"

namespace klr {

namespace {

// The store installed for the whole program; Current returns it only when the calling thread has
// none of its own.
cmcGTex* g_current = nullptr;
// A worker thread's own store: the stores keep a file position and a cache, so threads never share one.
thread_local cmcGTex* t_current = nullptr;

// A raw piece from fgets: strips the line end; says whether the piece had one.
void CutLineEnd(std::string& text) {
    // Strips "\n" and then "\r", so CRLF lines lose both; a piece cut at the buffer size has
    // neither.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

// A lone "#" is no index line, yet GetWholeText still stops on it, as it checks only the first
// character.
bool IsIndexLine(const std::string& text) { return text.size() >= 2 && text[0] == '#'; }

}  // namespace

cmcGTex::cmcGTex(std::string path) : path_(std::move(path)), buffer_(kLineBuffer) {}

cmcGTex::~cmcGTex() {
    if (file_) std::fclose(file_);
    // Unregistering here keeps Current from handing out a destroyed store.
    if (g_current == this) g_current = nullptr;
    if (t_current == this) t_current = nullptr;
}

cmcGTex& cmcGTex::Current() {
    if (t_current) return *t_current;
    if (!g_current) Fatal("GTEX Error !\nThe overlay store is not installed.");
    return *g_current;
}

void cmcGTex::SetCurrent(cmcGTex* store) { g_current = store; }

void cmcGTex::SetCurrentForThread(cmcGTex* store) { t_current = store; }

bool cmcGTex::EnsureOpen() {
    if (!opened_) {
        opened_ = true;
        file_ = std::fopen(path_.c_str(), "rb");
        // opened_ stays set, so a missing file is tried once; marking the scan finished makes
        // every later lookup of an unscanned index fail at once.
        if (!file_) scanFinished_ = true;
    }
    return file_ != nullptr;
}

bool cmcGTex::ReadRaw(long pos, std::string& text, long& length) {
    if (std::fseek(file_, pos, SEEK_SET) != 0) return false;
    // fgets takes at most kLineBuffer - 1 bytes, so a 9000-byte line arrives as pieces of 8191 and
    // 809. The length comes from ftell, line end included, and callers add it to reach the next
    // line.
    if (!std::fgets(buffer_.data(), kLineBuffer, file_)) return false;
    long end = std::ftell(file_);
    length = end - pos;
    text.assign(buffer_.data(), static_cast<size_t>(length));
    CutLineEnd(text);
    return true;
}

cmcGTex::Entry* cmcGTex::FindEntry(const std::string& index) {
    for (size_t i = 0; i < index_.size(); ++i) {
        if (index_[i]->name != index) continue;
        // Only entries found past the first eleven move to the front. A later entry with a
        // duplicate name is never returned, since the search stops at the earlier one, which only
        // ever moves forward.
        if (i > 10) {
            auto entry = std::move(index_[i]);
            index_.erase(index_.begin() + static_cast<long>(i));
            index_.insert(index_.begin(), std::move(entry));
            return index_.front().get();
        }
        return index_[i].get();
    }
    if (!EnsureOpen()) return nullptr;
    std::string text;
    long length = 0;
    while (!scanFinished_) {
        if (!ReadRaw(scanPos_, text, length)) {
            scanFinished_ = true;
            break;
        }
        scanPos_ += length;
        // Scanning resumes from scanPos_, so each stretch of the file is searched for index lines
        // once over all lookups.
        if (!IsIndexLine(text)) continue;
        index_.push_back(std::make_unique<Entry>(Entry{text.substr(1), scanPos_, 0, scanPos_}));
        Entry* entry = index_.back().get();
        // The closing index is recorded, so it exists, but the entries after it are never scanned.
        if (entry->name == "End_Of_Ovl") scanFinished_ = true;
        if (entry->name == index) return entry;
    }
    return nullptr;
}

bool cmcGTex::ReadCached(long& pos, std::string* text) {
    auto hit =
        std::find_if(cache_.begin(), cache_.end(), [pos](const CachedLine& l) { return l.pos == pos; });
    if (hit != cache_.end()) {
        cache_.splice(cache_.begin(), cache_, hit);
    } else {
        CachedLine line{pos, {}, 0};
        if (!ReadRaw(pos, line.text, line.length)) return false;
        // The cache is keyed by file position: a hit moves to the front, and a miss evicts the
        // least recently used line once 64 are held.
        if (static_cast<int>(cache_.size()) >= kCacheLines) cache_.pop_back();
        cache_.push_front(std::move(line));
    }
    // The position advances by the line's file length whether the line came from the cache or from
    // the file.
    pos += cache_.front().length;
    if (text) *text = cache_.front().text;
    return true;
}

bool cmcGTex::FetchLine(Entry& entry, int k, std::string& text) {
    if (k < 0) return false;
    long pos;
    int skip;
    if (k < entry.nextLine) {
        pos = entry.firstLine;
        skip = k;
    } else {
        pos = entry.nextLinePos;
        skip = k - entry.nextLine;
    }
    for (int i = 0; i < skip; ++i) {
        if (!ReadCached(pos, nullptr)) return false;
    }
    if (!ReadCached(pos, &text)) return false;
    entry.nextLine = k + 1;
    entry.nextLinePos = pos;
    return true;
}

void cmcGTex::Fail(const std::string& index) {
    Fatal("GTEX Error !\nThe index '" + index + "' was not found.");
}

std::string cmcGTex::GetText(const std::string& index, int k) {
    Entry* entry = FindEntry(index);
    std::string text;
    // A negative k, an unknown index or a line past the end of the file all end in Fail.
    if (!entry || !FetchLine(*entry, k, text)) Fail(index);
    return text;
}

std::string cmcGTex::GetWholeText(const std::string& index) {
    Entry* entry = FindEntry(index);
    if (!entry) Fail(index);
    std::string whole;
    std::string line;
    for (int k = 0; FetchLine(*entry, k, line); ++k) {
        // Stops at any line starting with '#' or at the end of the file.
        if (!line.empty() && line[0] == '#') break;
        whole += '\n';
        whole += line;
    }
    return whole;
}

bool cmcGTex::Exists(const std::string& index) { return FindEntry(index) != nullptr; }

}  // namespace klr
