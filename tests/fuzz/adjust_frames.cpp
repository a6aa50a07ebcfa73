// The adjust link's frame receiver on arbitrary bytes from the radio, in every work mode that
// waits for an answer (identify, clone read, write end, readings), fed in pieces as the
// heartbeat would hand them over. The driver must stay within its image and end every wait.
#include <cstdlib>

#include "adjust/hcf3_drv.h"
#include "adjust/radio.h"
#include "tests/adjust/adjust_fixture.h"
#include "tests/fuzz/fuzz_support.h"

using namespace klr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    if (size < 2) return 0;
    test::ManualClock clock;
    clsCmcRadio radio;
    test::FakePort port;
    port.open = true;
    clsCmcHcf3Drv drv(radio, port);
    switch (data[0] % 4) {
    case 0: drv.StartIdentify(); break;
    case 1: drv.StartCloneRead(); break;
    case 2: drv.StartE8("0304", true); break;
    default:
        radio.cloneWriteAdrList_Clear();
        radio.cloneWriteAdrList_Add(0, 31);
        drv.StartCloneWrite();
        break;
    }
    const std::size_t piece = 1 + data[1] % 64;
    for (std::size_t at = 2; at < size; at += piece) {
        port.Feed(std::vector<std::uint8_t>(data + at, data + std::min(size, at + piece)));
        while (!port.rx.empty()) drv.read(port.ReadAll());
        drv.task();
        clock.Advance(10);
    }
    // Quiet line: every wait ends within its limits and retries.
    for (int step = 0; !drv.Idle(); ++step) {
        while (!port.rx.empty()) drv.read(port.ReadAll());
        drv.task();
        clock.Advance(10);
        if (step > 100'000) std::abort();
    }
    return 0;
}
