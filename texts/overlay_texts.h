// cmcGTex: the overlay text store. Finds entries of KLR52M.OVL by index name, lazily.
#pragma once

#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace klr {

class cmcGTex {
public:
    // The overlay at the given path; opened on the first lookup.
    explicit cmcGTex(std::string path);
    ~cmcGTex();
    cmcGTex(const cmcGTex&) = delete;
    cmcGTex& operator=(const cmcGTex&) = delete;

    // Line k of the entry (0 = its first line), without line end. A failed lookup is an
    // installation fault: the GTEX message, then exit status 3.
    std::string GetText(const std::string& index, int k);
    // Every line up to the next index line, each preceded by a line break.
    std::string GetWholeText(const std::string& index);
    // Whether the index exists, without the fatal path (for checks over the installation data).
    bool Exists(const std::string& index);

    // The store the programs use; installed at start-up.
    static cmcGTex& Current();
    static void SetCurrent(cmcGTex* store);
    // The calling thread's own store, ahead of the programs' one; null gives that one back.
    static void SetCurrentForThread(cmcGTex* store);

    static constexpr int kCacheLines = 64;
    static constexpr int kLineBuffer = 8192;

private:
    struct Entry {
        std::string name;
        long firstLine;
        int nextLine;      // number of the line after the last one fetched
        long nextLinePos;  // file position of that line
    };
    struct CachedLine {
        long pos;
        std::string text;
        long length;  // bytes the line takes in the file, line end included
    };

    bool EnsureOpen();
    Entry* FindEntry(const std::string& index);
    bool ReadRaw(long pos, std::string& text, long& length);
    bool ReadCached(long& pos, std::string* text);
    bool FetchLine(Entry& entry, int k, std::string& text);
    [[noreturn]] void Fail(const std::string& index);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool opened_ = false;
    std::vector<std::unique_ptr<Entry>> index_;  // head first
    long scanPos_ = 0;
    bool scanFinished_ = false;
    std::list<CachedLine> cache_;  // most recently used first
    std::vector<char> buffer_;
};

}  // namespace klr
