// fleet write to 1, 4 and 8 paced emulated radios at 38400 baud, each on its own pseudo-terminal:
// the wall time of the whole run (backup, write and verify on every radio), as a ratio to the
// one-radio run (goal at 8 radios: below 1.10, each cable being its own line), and the
// program's processor time per radio as a share of the one-radio run (goal: below 5 %).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/exe_path.h"
#include "tests/support/radio_sim.h"

namespace klr {
namespace {

struct Run {
    bool ok = false;
    double wall = 0;
    double cpu = 0;
};

// One fleet write of the model's initial file, a row per radio; the backups go to a folder of
// the run's own.
Run FleetWrite(const std::vector<std::string>& devices, const std::string& folder) {
    const std::string rows = folder + "/rows.csv";
    if (std::FILE* f = std::fopen(rows.c_str(), "w")) {
        std::fprintf(f, "device,CL_Comm_CloneComment1\n");
        for (size_t k = 0; k < devices.size(); ++k)
            std::fprintf(f, "%s,Unit %zu\n", devices[k].c_str(), k + 1);
        std::fclose(f);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDOUT_FILENO);
        const std::string exe = ExecutableFolder() + "klr52m-cli";
        const std::string base = ExecutableFolder() + "KLR52M_MPT.hcf";
        ::execl(exe.c_str(), exe.c_str(), "fleet", "write", "--template", base.c_str(), "--rows",
                rows.c_str(), "--yes", static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double g_oneRadio = 0;  // wall seconds of the one-radio run, the reference

void BM_FleetWrite(benchmark::State& state) {
    const int radios = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/klr52m-fleet-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern) ? pattern : "/tmp";
    Run run;
    for (auto _ : state) {
        test::RadioSim bench({"--pace", "--count", std::to_string(radios)}, radios);
        if (static_cast<int>(bench.Paths().size()) != radios) {
            state.SkipWithError("the emulated radios did not start");
            break;
        }
        run = FleetWrite(bench.Paths(), folder);
        if (!run.ok) {
            state.SkipWithError("fleet write failed");
            break;
        }
        state.SetIterationTime(run.wall);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
    if (!run.ok) return;
    if (radios == 1) g_oneRadio = run.wall;
    state.counters["wall_s"] = run.wall;
    if (g_oneRadio > 0) {
        state.counters["ratio_to_one"] = run.wall / g_oneRadio;
        state.counters["cpu_pct_per_radio"] = 100 * run.cpu / radios / g_oneRadio;
    }
}

// The one-radio run first: the others are measured against it.
BENCHMARK(BM_FleetWrite)->Arg(1)->Arg(4)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace klr
