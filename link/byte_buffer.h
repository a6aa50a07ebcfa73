// cmcBuff: a growable byte buffer whose front is consumed by advancing a read position.
#pragma once

#include <cstdint>
#include <vector>

namespace klr {

class cmcBuff {
public:
    int Length() const { return static_cast<int>(bytes_.size() - head_); }
    bool Empty() const { return Length() == 0; }
    std::uint8_t* Data() { return bytes_.data() + head_; }
    const std::uint8_t* Data() const { return bytes_.data() + head_; }

    void Append(std::uint8_t b);
    void AppendN(int n, std::uint8_t b);
    void Append(const std::uint8_t* data, int n);
    void Append(const cmcBuff& other) { Append(other.Data(), other.Length()); }
    void Assign(const std::uint8_t* data, int n);
    void Assign(const cmcBuff& other);
    // Growing fills with 0.
    void SetLength(int n);
    void Clear();
    // The first byte, or -1 when empty.
    int TakeFirst();
    // Drops the first n bytes (all of them when n >= Length()).
    void DropFront(int n);
    void Fill(std::uint8_t b);
    // Moves the live bytes to a fresh array of exactly their length.
    void Compact();
    // Index at or beyond the length is a programming fault.
    std::uint8_t& operator[](int i);
    std::uint8_t operator[](int i) const;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t head_ = 0;
};

}  // namespace klr
