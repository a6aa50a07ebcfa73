// cmcEeprom: sized byte storage with guarded block copies.
#include "image/eeprom.h"

#include <cstring>

#include "platform/ui_services.h"

namespace klr {

void cmcEeprom::SetSize(int n) {
    // Negative sizes become 0, which leaves no storage.
    if (n <= 0) n = 0;
    if (n != size_) {
        storage_.reset();
        if (n > 0) storage_ = std::make_unique<std::uint8_t[]>(static_cast<size_t>(n));
        size_ = n;
    }
    // Runs even when the size did not change, so every SetSize call clears the image.
    if (size_ > 0) std::memset(storage_.get(), 0, static_cast<size_t>(size_));
}

void cmcEeprom::Fill(std::uint8_t v) {
    if (size_ > 0) std::memset(storage_.get(), v, static_cast<size_t>(size_));
}

void cmcEeprom::SetByte(int a, std::uint8_t v) {
    if (!InRange(a)) Fatal("Out of EEPROM image address (SetByte).");
    storage_[static_cast<size_t>(a)] = v;
}

std::uint8_t cmcEeprom::GetByte(int a) const {
    if (!InRange(a)) Fatal("Out of EEPROM image address (GetByte).");
    // Every checked GetByte records its address while a log is set.
    if (readLog_) readLog_->push_back(a);
    return storage_[static_cast<size_t>(a)];
}

void cmcEeprom::WriteBlock(int a, const std::uint8_t* source, int n) {
    // Blocks not wholly inside the image, including n < 1, are dropped without error. memmove also
    // allows a source that overlaps the image.
    if (!BlockInRange(a, n)) return;
    std::memmove(storage_.get() + a, source, static_cast<size_t>(n));
}

void cmcEeprom::ReadBlock(int a, std::uint8_t* destination, int n) const {
    if (!BlockInRange(a, n)) return;
    LogRead(a, n);
    std::memmove(destination, storage_.get() + a, static_cast<size_t>(n));
}

// One log entry per byte: a = 0x10, n = 3 appends 0x10, 0x11, 0x12.
void cmcEeprom::LogRead(int a, int n) const {
    if (!readLog_) return;
    for (int k = 0; k < n; ++k) readLog_->push_back(a + k);
}

const std::uint8_t* cmcEeprom::ReadView(int a, int n) const {
    if (!BlockInRange(a, n)) return nullptr;
    LogRead(a, n);
    // The pointer stays valid until SetSize changes the size and reallocates.
    return storage_.get() + a;
}

void cmcEeprom::Assign(const cmcEeprom& other) {
    // Self-assignment returns early because SetSize would clear the source before it is copied.
    if (&other == this) return;
    SetSize(other.size_);
    // The reads are logged in other's log when one is set. With size 0, BlockInRange fails and
    // nothing is copied.
    other.ReadBlock(0, storage_.get(), other.size_);
}

bool cmcEeprom::Equals(const cmcEeprom& other) const {
    if (size_ != other.size_) return false;
    // Two empty images are equal without touching their null storage.
    return size_ == 0 || std::memcmp(storage_.get(), other.storage_.get(), static_cast<size_t>(size_)) == 0;
}

}  // namespace klr
