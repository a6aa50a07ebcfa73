// cmcEeprom: the byte image of the radio's EEPROM (8192 bytes for this radio).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace klr {

constexpr int kImageSize = 8192;

class cmcEeprom {
public:
    cmcEeprom() = default;
    explicit cmcEeprom(int size) { SetSize(size); }
    cmcEeprom(const cmcEeprom&) = delete;
    cmcEeprom& operator=(const cmcEeprom&) = delete;

    // Reallocates only when the size changes, so a same-size resize keeps the storage address
    // that the cell handlers hold on to. Always clears every byte.
    void SetSize(int n);
    int Size() const { return size_; }
    bool InRange(int a) const { return a >= 0 && a < size_; }
    void Fill(std::uint8_t v);
    // Out-of-range addresses are programming faults and end the program.
    void SetByte(int a, std::uint8_t v);
    std::uint8_t GetByte(int a) const;
    // Silently ignore requests that do not lie wholly inside the image.
    void WriteBlock(int a, const std::uint8_t* source, int n);
    void ReadBlock(int a, std::uint8_t* destination, int n) const;
    void Assign(const cmcEeprom& other);
    bool Equals(const cmcEeprom& other) const;
    std::uint8_t* Data() { return storage_.get(); }
    const std::uint8_t* Data() const { return storage_.get(); }
    // While a log is set, GetByte and ReadBlock append the addresses they read: a compare learns
    // which bytes a cell shows.
    void SetReadLog(std::vector<int>* log) const { readLog_ = log; }
    // n bytes at a for reading through a pointer, logged as read; null outside the image.
    const std::uint8_t* ReadView(int a, int n) const;

private:
    void LogRead(int a, int n) const;
    bool BlockInRange(int a, int n) const { return a >= 0 && a < size_ && n >= 1 && n <= size_ - a; }

    int size_ = 0;
    std::unique_ptr<std::uint8_t[]> storage_;
    mutable std::vector<int>* readLog_ = nullptr;
};

}  // namespace klr
