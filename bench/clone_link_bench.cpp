// Clone read and write through the emulated radio with line-rate pacing, as a ratio to the
// time the bytes that must cross the line take at the speed in force (the goal is below 1.05:
// the line, not the program, sets the pace).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "image/eeprom.h"
#include "link/clone_manager.h"
#include "platform/exe_path.h"
#include "shell/clone_checks.h"
#include "tests/support/radio_sim.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Ten bit times per byte: at 9600 one byte takes about 1.04 ms.
double ByteSeconds(unsigned baud) { return 10.0 / baud; }

// Seconds the line needs for the operation's bytes. The speed change goes out while the radio
// still listens at 9600.
double LineSeconds(bool write, bool high) {
    // The first 32 bytes always go at 9600, and the rest at the chosen speed. A read at 9600 works
    // out to 32 + 22 + 23569 byte times, about 24.6 s.
    unsigned baud = high ? 38400 : 9600;
    int commandPreamble = high ? 48 : 12, dataPreamble = high ? 12 : 0;
    double t = 32 * ByteSeconds(9600) + (commandPreamble + 10) * ByteSeconds(baud);
    if (write)
        t += (504 * (dataPreamble + 46) + 17 + 7) * ByteSeconds(baud);
    else
        t += (512 * 46 + 17) * ByteSeconds(baud);
    return t;
}

void Transfer(benchmark::State& state, bool write, bool high) {
    // The overlay is loaded from the executable's folder and made current for the whole run; it is
    // cleared again at the end, before it goes out of scope.
    cmcGTex overlay(ExecutableFolder() + "KLR52M.OVL");
    cmcGTex::SetCurrent(&overlay);
    cmcEeprom image(kImageSize);
    for (int a = 0; a < kImageSize; ++a) image.SetByte(a, static_cast<std::uint8_t>(a * 5));
    double line = LineSeconds(write, high);
    double total = 0;
    for (auto _ : state) {
        // Each iteration starts a new paced emulated radio. The port lookup returns its path for
        // any port number.
        test::RadioSim radio({"--pace"});
        if (!radio.Running()) {
            state.SkipWithError("the emulated radio did not start");
            break;
        }
        SleepLoopScheduler scheduler;
        indCloneMan man(scheduler);
        std::string path = radio.Path();
        man.Driver().Comm().SetPortLookup([path](int) { return path; });
        man.SetSettings([] { return 1; }, [high] { return high; });
        man.SetReadCheck([](cloneResult&) {});
        // The range start and the expected counts, 504 for a write and 512 for a read, match the
        // frame counts in LineSeconds.
        man.SetRange(write ? 0x80 : 0, 0x1FFF);
        man.SetExpected(write ? 504 : 512);
        bool done = false;
        // The code starts at PortFailed, so a finish that never sets it counts as a failure.
        CloneCode code = CloneCode::PortFailed;
        auto next = [&](cloneResult& r) {
            code = r.code;
            done = true;
        };
        auto start = std::chrono::steady_clock::now();
        if (write)
            man.Write(image, next);
        else
            man.Read(next);
        // Runs the scheduler until the completion callback sets done. The time measured covers the
        // request through to that callback.
        scheduler.RunUntil([&] { return done; });
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != CloneCode::Success) {
            state.SkipWithError("the transfer failed");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // The ratio is the mean time per iteration divided by line time; it is only set when an
    // iteration finished.
    if (state.iterations() > 0) {
        state.counters["line_s"] = line;
        state.counters["ratio"] = total / static_cast<double>(state.iterations()) / line;
    }
    cmcGTex::SetCurrent(nullptr);
}

void BM_CloneRead_9600(benchmark::State& s) { Transfer(s, false, false); }
void BM_CloneRead_38400(benchmark::State& s) { Transfer(s, false, true); }
void BM_CloneWrite_9600(benchmark::State& s) { Transfer(s, true, false); }
void BM_CloneWrite_38400(benchmark::State& s) { Transfer(s, true, true); }

// The 38400 runs repeat twice and the 9600 runs once each. All four use manual time, set from the
// measured seconds.
BENCHMARK(BM_CloneRead_38400)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneWrite_38400)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneRead_9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneWrite_9600)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace klr
