// Stand-ins for the adjust tests: a byte port that can echo like the one-wire cable, a manual
// clock, and UI services that record the boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "adjust/adjust_port.h"
#include "adjust/tick.h"
#include "platform/ui_services.h"

namespace klr::test {

class FakePort : public AdjustPort {
public:
    bool open = false;
    bool openFails = false;
    bool echo = true;
    int baud = 9600;
    std::vector<std::uint8_t> rx;  // waiting to be read by the program
    std::vector<std::uint8_t> tx;  // everything the program sent

    void comOpen(bool o) override {
        if (o && openFails) {
            errCannotOpen = true;
            return;
        }
        open = o;
    }
    bool IsOpen() const override { return open; }
    void Reset() override { baud = 9600; }
    void HighSpeedBRatioSet() override { baud = 38400; }
    int BaudRate() const override { return baud; }
    int InBufferCount() override { return static_cast<int>(rx.size()); }
    std::vector<std::uint8_t> ReadAll() override {
        std::vector<std::uint8_t> all;
        all.swap(rx);
        return all;
    }
    bool Output(const std::vector<std::uint8_t>& bytes) override {
        if (!open) return false;
        tx.insert(tx.end(), bytes.begin(), bytes.end());
        if (echo) rx.insert(rx.end(), bytes.begin(), bytes.end());
        return true;
    }
    int OutBufferFree() override { return 1024; }

    void Feed(const std::vector<std::uint8_t>& bytes) { rx.insert(rx.end(), bytes.begin(), bytes.end()); }
};

// Frees the adjust clock from the wall: Advance moves it.
class ManualClock {
public:
    ManualClock() {
        SetAdjustClock([this] { return now_; });
    }
    ~ManualClock() { SetAdjustClock({}); }
    void Advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = 100000;
};

class RecordingUi : public UiServices {
public:
    RecordingUi() { SetUi(this); }
    ~RecordingUi() override { SetUi(nullptr); }
    MsgAnswer MessageBox(const std::string& t, const std::string& text, MsgIcon i, MsgButtons b) override {
        title = t;
        last = text;
        icon = i;
        ++count;
        if (i == MsgIcon::Error) ++errors;
        texts.push_back(text);
        return b == MsgButtons::Ok ? MsgAnswer::Ok : reply;
    }
    void ShowFatal(const std::string&, const std::string&) override {}

    std::string title, last;
    MsgIcon icon = MsgIcon::None;
    int count = 0;
    int errors = 0;
    std::vector<std::string> texts;
    MsgAnswer reply = MsgAnswer::Yes;  // to a question
};

// A radio-to-computer frame: FE FE EF EE, the command and body, FD.
inline std::vector<std::uint8_t> RadioFrame(std::uint8_t command, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> f = {0xFE, 0xFE, 0xEF, 0xEE, command};
    f.insert(f.end(), body.begin(), body.end());
    f.push_back(0xFD);
    return f;
}

inline std::vector<std::uint8_t> Ascii(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace klr::test
