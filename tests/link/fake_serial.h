// A stand-in serial device for link tests: records what is written and when, serves scripted
// input, and can be told to refuse opening or to take fewer bytes than offered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial_device.h"

namespace klr::test {

struct FakeLine {
    std::function<std::uint32_t()> clock;
    bool refuseOpen = false;
    int acceptPerWrite = -1;          // -1: everything
    int outQueue = 0;                 // reported by OutQueue
    std::vector<std::string> opened;  // paths
    std::vector<SerialConfig> configs;
    std::string written;
    std::vector<int> writeSizes;
    std::vector<std::uint32_t> writeTimes;
    std::string input;  // served to Read, front first
    bool open = false;
    // Called after every write with the bytes, so a test can answer like a radio.
    std::function<void(const std::string&)> onWrite;
};

class FakeSerial : public SerialDevice {
public:
    explicit FakeSerial(std::shared_ptr<FakeLine> line) : line_(std::move(line)) {}
    bool Open(const std::string& path) override {
        if (line_->refuseOpen || line_->open) return false;
        line_->opened.push_back(path);
        line_->open = true;
        return true;
    }
    void Close() override { line_->open = false; }
    bool IsOpen() const override { return line_->open; }
    bool Configure(const SerialConfig& c) override {
        line_->configs.push_back(c);
        return true;
    }
    bool Purge() override {
        line_->input.clear();
        return true;
    }
    int Read(std::uint8_t* data, int max) override {
        int n = std::min<int>(max, static_cast<int>(line_->input.size()));
        std::copy(line_->input.begin(), line_->input.begin() + n, data);
        line_->input.erase(0, static_cast<std::size_t>(n));
        return n;
    }
    int Write(const std::uint8_t* data, int n, int) override {
        int k = line_->acceptPerWrite < 0 ? n : std::min(n, line_->acceptPerWrite);
        std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(k));
        line_->written += bytes;
        line_->writeSizes.push_back(k);
        line_->writeTimes.push_back(line_->clock ? line_->clock() : 0);
        if (line_->onWrite) line_->onWrite(bytes);
        return k;
    }
    int InQueue() const override { return static_cast<int>(line_->input.size()); }
    int OutQueue() const override { return line_->outQueue; }
    std::string LastError() const override { return line_->refuseOpen ? "refused by the test" : ""; }

private:
    std::shared_ptr<FakeLine> line_;
};

}  // namespace klr::test
