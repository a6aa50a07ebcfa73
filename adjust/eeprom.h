// The adjust utility's own EEPROM image: a byte array that refuses out-of-range access quietly.
#pragma once

#include <cstdint>
#include <vector>

namespace klr {

class clsCmcEeprom {
public:
    clsCmcEeprom() : data_(8192, 0) {}

    int eeSize() const { return static_cast<int>(data_.size()); }
    void SetEeSize(int size) { data_.assign(size > 0 ? size : 0, 0); }

    bool InRange(int address) const { return address >= 0 && address < eeSize(); }
    std::uint8_t ReadByte(int address) const { return InRange(address) ? data_[address] : 0; }
    // 0 when stored, 1 when the address is outside the image.
    int WriteByte(int address, std::uint8_t value);
    bool ReadBit(int address, int bit) const;
    // Block operations act only when the first and the last address are inside; 0 done, 1 refused.
    int FillBlock(int address, std::uint8_t value, int count);
    int WriteBlock(int address, const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> ReadBlock(int address, int count) const;

    const std::vector<std::uint8_t>& Bytes() const { return data_; }

private:
    bool BlockInRange(int address, int count) const {
        return count > 0 && InRange(address) && InRange(address + count - 1);
    }
    std::vector<std::uint8_t> data_;
};

}  // namespace klr
