// cmcRecent: the recent-file list. Names match without regard to case; no duplicates.
#pragma once

#include <string>
#include <vector>

namespace klr {

class cmcRecent {
public:
    explicit cmcRecent(int capacity) : capacity_(capacity < 0 ? 0 : capacity) {}

    void Clear() { names_.clear(); }
    int Count() const { return static_cast<int>(names_.size()); }
    int Capacity() const { return capacity_; }
    // Both first remove every entry equal to the name, then trim the list to its capacity.
    // An empty name is no file and is not entered.
    void AddFront(const std::string& name);
    void AddBack(const std::string& name);
    void Remove(const std::string& name);
    // Full path of entry n; empty beyond the list.
    std::string Item(int n) const;
    // The file name alone when the entry lies in the folder, else the full path; empty beyond
    // the list.
    std::string DisplayName(int n, const std::string& folder) const;

private:
    void Trim();

    int capacity_;
    std::vector<std::string> names_;
};

}  // namespace klr
