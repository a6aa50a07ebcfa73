// Range-checked access to the adjust utility's EEPROM image.
#include "adjust/eeprom.h"

#include <algorithm>

namespace klr {

int clsCmcEeprom::WriteByte(int address, std::uint8_t value) {
    // An address outside the image changes nothing and returns 1.
    if (!InRange(address)) return 1;
    data_[address] = value;
    return 0;
}

bool clsCmcEeprom::ReadBit(int address, int bit) const {
    // Bit 0 is the least significant; a bad address or bit reads as false.
    if (!InRange(address) || bit < 0 || bit > 7) return false;
    return (data_[address] >> bit) & 1;
}

int clsCmcEeprom::FillBlock(int address, std::uint8_t value, int count) {
    // A zero or negative count is refused, as is a block running past the end: in an 8192-byte
    // image, address 8190 with count 3 reaches 8192 and nothing is written.
    if (!BlockInRange(address, count)) return 1;
    std::fill_n(data_.begin() + address, count, value);
    return 0;
}

int clsCmcEeprom::WriteBlock(int address, const std::vector<std::uint8_t>& bytes) {
    if (!BlockInRange(address, static_cast<int>(bytes.size()))) return 1;
    std::copy(bytes.begin(), bytes.end(), data_.begin() + address);
    return 0;
}

std::vector<std::uint8_t> clsCmcEeprom::ReadBlock(int address, int count) const {
    // A refused read gives an empty vector.
    if (!BlockInRange(address, count)) return {};
    return {data_.begin() + address, data_.begin() + address + count};
}

}  // namespace klr
