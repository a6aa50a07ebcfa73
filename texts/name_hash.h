// cmcHash: the chained name table used for cell, category and colour names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace klr {

class cmcHash {
public:
    struct Entry {
        std::string name;
        std::int32_t value;
        std::unique_ptr<Entry> next;
    };

    // 0 buckets means 1031.
    explicit cmcHash(int buckets = 0);
    ~cmcHash();

    int Buckets() const { return static_cast<int>(buckets_.size()); }
    int BucketOf(const std::string& name) const;
    const Entry* Find(const std::string& name) const;
    // A name that is already present is a programming fault and ends the program.
    void Add(const std::string& name, std::int32_t value);

private:
    std::vector<std::unique_ptr<Entry>> buckets_;
};

}  // namespace klr
