// The clone driver fed an arbitrary byte stream as the radio's side of the line, through a
// stand-in port: identify, read or write (the first byte chooses, and the speed), the rest
// arriving a little at a time. Every operation must end with a result, a few seconds after the
// bytes stop at the latest.
#include "link/clone_driver.h"

#include <cstdlib>

#include "link/task.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/link/fake_serial.h"

using namespace klr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    if (size < 1) return 0;
    const int choice = data[0];
    std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    ManualScheduler s;
    auto line = std::make_shared<test::FakeLine>();
    line->clock = [&s] { return s.Now(); };
    line->acceptPerWrite = (choice & 0x10) ? 7 : -1;
    cmcCloneDrv drv(s, std::make_unique<test::FakeSerial>(line));
    drv.Comm().SetPortLookup([](int n) { return "/dev/fake" + std::to_string(n); });
    drv.Comm().SetSleep([](int) {});  // the stand-in port drains at once
    drv.SetTarget(kModelCode, 0);
    drv.SetPort(1, "9600,N,8,1");
    drv.SetPreambles(12, 0);
    drv.SetSpeedScript(SpeedScript((choice & 0x08) != 0, kModelCode, 0));
    int completions = 0;
    auto done = [&completions](cloneResult& r) {
        ++completions;
        if (r.code == CloneCode::DataAccepted) std::abort();  // never a final result
    };
    cmcEeprom source(kImageSize);
    switch (choice % 3) {
    case 0: drv.StartIdentify(done); break;
    case 1:
        drv.SetRange(0, kImageSize - 1);
        drv.StartRead(done);
        break;
    default:
        drv.SetRange(0x80, kImageSize - 1);
        drv.StartWrite(source, done);
        break;
    }
    // A chunk of the stream every step, as a line at 38400 baud would bring it.
    constexpr std::size_t kChunk = 48;
    std::size_t fed = 0;
    std::uint32_t quietSince = 0;
    for (int step = 0; drv.IsBusy(); ++step) {
        if (fed < stream.size()) {
            std::size_t n = std::min(kChunk, stream.size() - fed);
            line->input.append(stream, fed, n);
            fed += n;
            quietSince = s.Now();
        }
        s.Advance(cmcCloneDrv::kStepMs);
        // The longest wait of any state is two seconds; a driver still busy well after the
        // line went quiet would hold the user for ever.
        if (fed == stream.size() && s.Now() - quietSince > 10'000) std::abort();
    }
    if (completions != 1) std::abort();
    return 0;
}
