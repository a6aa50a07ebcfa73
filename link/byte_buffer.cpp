// Growable byte buffer.
#include "link/byte_buffer.h"

#include <algorithm>

#include "platform/ui_services.h"

namespace klr {

void cmcBuff::Append(std::uint8_t b) { bytes_.push_back(b); }

void cmcBuff::AppendN(int n, std::uint8_t b) {
    if (n > 0) bytes_.insert(bytes_.end(), static_cast<std::size_t>(n), b);
}

void cmcBuff::Append(const std::uint8_t* data, int n) {
    if (n > 0) bytes_.insert(bytes_.end(), data, data + n);
}

// The copy is built before the swap, so data may point into this buffer's own live bytes. A
// negative n gives an empty buffer, and the read position goes back to 0.
void cmcBuff::Assign(const std::uint8_t* data, int n) {
    std::vector<std::uint8_t> fresh(data, data + std::max(n, 0));
    bytes_.swap(fresh);
    head_ = 0;
}

void cmcBuff::Assign(const cmcBuff& other) {
    if (&other != this) Assign(other.Data(), other.Length());
}

// n counts from the read position: with head_ 3 and n 5, the vector holds 8 bytes.
void cmcBuff::SetLength(int n) { bytes_.resize(head_ + static_cast<std::size_t>(std::max(n, 0)), 0); }

void cmcBuff::Clear() {
    bytes_.clear();
    head_ = 0;
}

// This advances head_ without freeing anything. Consumed bytes stay in the vector until Compact,
// Clear or an Assign drops them.
int cmcBuff::TakeFirst() {
    if (Empty()) return -1;
    return bytes_[head_++];
}

// Clearing instead of advancing resets head_ to 0, and an n past the end can never move it beyond
// the vector.
void cmcBuff::DropFront(int n) {
    if (n >= Length()) {
        Clear();
    } else if (n > 0) {
        head_ += static_cast<std::size_t>(n);
    }
}

// Only the live bytes, from the read position on, are filled.
void cmcBuff::Fill(std::uint8_t b) { std::fill(bytes_.begin() + static_cast<long>(head_), bytes_.end(), b); }

void cmcBuff::Compact() {
    std::vector<std::uint8_t> fresh(bytes_.begin() + static_cast<long>(head_), bytes_.end());
    bytes_.swap(fresh);
    head_ = 0;
}

std::uint8_t& cmcBuff::operator[](int i) {
    if (i < 0 || i >= Length()) Fatal("Out of cmcBuff element !");
    return bytes_[head_ + static_cast<std::size_t>(i)];
}

std::uint8_t cmcBuff::operator[](int i) const {
    if (i < 0 || i >= Length()) Fatal("Out of cmcBuff element !");
    return bytes_[head_ + static_cast<std::size_t>(i)];
}

}  // namespace klr
