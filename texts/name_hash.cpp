// cmcHash: the name table's hash function and chains.
#include "texts/name_hash.h"

#include "platform/ui_services.h"

namespace klr {

// A zero or negative count falls back to 1031 buckets, so BucketOf never takes a remainder by
// zero.
cmcHash::cmcHash(int buckets) : buckets_(static_cast<size_t>(buckets > 0 ? buckets : 1031)) {}

cmcHash::~cmcHash() {
    // Unlink chains iteratively so a long chain cannot overflow the stack.
    for (auto& head : buckets_) {
        while (head) head = std::move(head->next);
    }
}

int cmcHash::BucketOf(const std::string& name) const {
    const std::uint32_t n = static_cast<std::uint32_t>(buckets_.size());
    const std::uint32_t half = n / 2;
    std::uint32_t h = 0;
    std::uint32_t k = half;
    for (size_t i = 0; i < name.size(); ++i) {
        // Characters count as signed, so bytes above 127 subtract: "\xFF" gives 0 + 515 - 1 = 514
        // with 1031 buckets. The sums are unsigned 32-bit and may wrap on long names before the
        // final modulo.
        const auto c = static_cast<std::int32_t>(static_cast<std::int8_t>(name[i]));
        h = 2 * h + k + static_cast<std::uint32_t>(c);
        const unsigned char next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        // k halves when the following character is odd and restarts at half once it reaches zero;
        // with 3 buckets half is 1, so one odd follower takes k to 0 and back to 1.
        if (next & 1) {
            k /= 2;
            if (k == 0) k = half;
        }
    }
    return static_cast<int>(h % n);
}

const cmcHash::Entry* cmcHash::Find(const std::string& name) const {
    for (const Entry* e = buckets_[static_cast<size_t>(BucketOf(name))].get(); e; e = e->next.get()) {
        if (e->name == name) return e;
    }
    return nullptr;
}

void cmcHash::Add(const std::string& name, std::int32_t value) {
    // Fatal does not return. New entries go to the chain head.
    if (Find(name)) Fatal("Overlapped Hash table.");
    auto& head = buckets_[static_cast<size_t>(BucketOf(name))];
    auto entry = std::make_unique<Entry>(Entry{name, value, std::move(head)});
    head = std::move(entry);
}

}  // namespace klr
