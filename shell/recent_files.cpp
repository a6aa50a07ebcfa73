// cmcRecent: ordered, case-insensitive, bounded list of file paths.
#include "shell/recent_files.h"

#include <algorithm>

#include "platform/ini_file.h"

namespace klr {

namespace {

// Drops at most one trailing '/', so "/a/b/" and "/a/b" compare equal, while "/" becomes empty and
// so matches a folder given as "".
std::string WithoutTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

// Every entry equal to name without regard to case is erased, not just the first, so the list
// never keeps two spellings of one path.
void cmcRecent::Remove(const std::string& name) {
    names_.erase(std::remove_if(names_.begin(), names_.end(),
                                [&name](const std::string& n) { return EqualNoCase(n, name); }),
                 names_.end());
}

void cmcRecent::AddFront(const std::string& name) {
    if (name.empty()) return;
    // Removing first moves an existing entry instead of duplicating it, so re-adding a listed name
    // only changes its place.
    Remove(name);
    names_.insert(names_.begin(), name);
    // With capacity 3 and a full list, the last entry is cut; in AddBack the new entry is that
    // last one, so it is dropped unless it was already listed.
    Trim();
}

void cmcRecent::AddBack(const std::string& name) {
    if (name.empty()) return;
    Remove(name);
    names_.push_back(name);
    Trim();
}

void cmcRecent::Trim() {
    // Keeps the first capacity_ entries; a capacity of 0 empties the list after every add.
    if (Count() > capacity_) names_.resize(static_cast<size_t>(capacity_));
}

std::string cmcRecent::Item(int n) const {
    return n >= 0 && n < Count() ? names_[static_cast<size_t>(n)] : std::string();
}

std::string cmcRecent::DisplayName(int n, const std::string& folder) const {
    if (n < 0 || n >= Count()) return {};
    const std::string& path = names_[static_cast<size_t>(n)];
    auto slash = path.rfind('/');
    std::string entryFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Folders are compared with case, unlike names; e.g. "/home/u/a.hcf" with folder "/home/u/"
    // gives "a.hcf", while with "/home/v" it gives the full path.
    if (WithoutTrailingSeparator(entryFolder) == WithoutTrailingSeparator(folder)) {
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return path;
}

}  // namespace klr
