// Soak: many clone transfers in one process against the emulated radio with random faults
// (stall, bad checksum, garbage, pulled cable, endless sender). Reports open descriptors and
// resident memory at the start and the end, results per code, and whether any file was lost
// or left half-written. Not part of the test run.
//   bench_clone_soak [TRANSFERS] [SEED]
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "image/eeprom.h"
#include "link/clone_manager.h"
#include "model/app_state.h"
#include "platform/exe_path.h"
#include "platform/ui_services.h"
#include "shell/file_open.h"
#include "tests/support/radio_sim.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

// Counts the entries of /proc/self/fd, skipping names that start with '.', which are the "." and
// ".." entries. The open directory stream holds a descriptor of its own, and the subtraction below
// removes it. If opendir fails, n stays 0 and the result is -1.
int OpenDescriptors() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
        ::closedir(d);
    }
    return n - 1;  // the listing's own
}

// Reads the second field of /proc/self/statm, the resident size in pages, and converts it to KiB.
// For example, 300 pages of 4096 bytes give 300 * 4096 / 1024 = 1200. The result is 0 when the
// file cannot be opened or parsed.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The first field is read only so that the second can be reached.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE) / 1024;
}

struct Fault {
    const char* name;
    std::vector<std::string> args;  // "#" stands for a random frame number
};

// Each transfer picks an entry with random() % size, so all eight, "none" included, are about
// equally likely. Only "endless" takes no frame number.
const Fault kFaults[] = {
    {"none", {}},
    {"stall", {"--stall-after", "#"}},
    {"bad checksum", {"--bad-checksum", "#"}},
    {"garbage", {"--noise", "#"}},
    {"stray FE", {"--stray-fe", "#"}},
    {"overflow", {"--overflow", "#"}},
    {"pulled cable", {"--hang-up-after", "#"}},
    {"endless", {"--endless"}},
};

// The failure boxes of a thousand transfers, counted instead of printed.
class CountingUi : public UiServices {
public:
    // Every box is answered Ok and counted, so a failing transfer never waits for a user, and the
    // total is printed at the end.
    MsgAnswer MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
        ++boxes;
        return MsgAnswer::Ok;
    }
    void ShowFatal(const std::string&, const std::string& text) override {
        std::fprintf(stderr, "clone_soak: fatal fault: %s\n", text.c_str());
    }
    int boxes = 0;
};

int Soak(int transfers, unsigned seed) {
    CountingUi ui;
    SetUi(&ui);
    cmcGTex overlay(ExecutableFolder() + "KLR52M.OVL");
    cmcGTex::SetCurrent(&overlay);
    // The process id in the name keeps two soaks from sharing files. A failed mkdir is not checked
    // here and shows up as the save error below.
    const std::string folder = "/tmp/klr52m-soak-" + std::to_string(::getpid());
    ::mkdir(folder.c_str(), 0700);
    const std::string radioFile = folder + "/radio.hcf";
    const std::string readFile = folder + "/read.hcf";
    // The loader fills an image of the radio's size, and refuses anything else.
    cmcEeprom image(kImageSize);
    if (LoadCloneFile(InitialFilePath(kModelMpt), image) != FileErr::None) {
        std::fprintf(stderr, "clone_soak: %s cannot be loaded; build klr_data first\n",
                     InitialFilePath(kModelMpt).c_str());
        return 1;
    }
    // Both files start as the same loadable image, so the per-transfer load check has a whole file
    // to load even before any read succeeds.
    if (SaveCloneFile(radioFile, image) != FileErr::None || SaveCloneFile(readFile, image) != FileErr::None) {
        std::fprintf(stderr, "clone_soak: cannot write in %s\n", folder.c_str());
        return 1;
    }
    // The seeded generator makes every draw repeatable for a given seed. Each transfer draws in a
    // fixed order: fault, direction, high flag, then one number per "#". Changing that order
    // changes every later transfer for the same seed.
    std::mt19937 random(seed);
    std::map<std::string, int> results;
    int lost = 0;
    const int fdsStart = OpenDescriptors();
    const long rssStart = ResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < transfers; ++k) {
        const Fault& fault = kFaults[random() % std::size(kFaults)];
        const bool write = random() % 2 == 1;
        const bool high = random() % 2 == 1;
        std::vector<std::string> args = {"--image", radioFile};
        // Each "#" becomes a frame number from 0 to 499; for example, a draw of 1234 gives "234".
        for (const std::string& a : fault.args) args.push_back(a == "#" ? std::to_string(random() % 500) : a);
        // The radio is given radioFile as its image, so a write ends up in that file.
        test::RadioSim radio(args);
        if (!radio.Running()) {
            std::fprintf(stderr, "clone_soak: the emulated radio did not start\n");
            return 1;
        }
        // A new scheduler and manager are made for every transfer, so nothing carries over from a
        // failed transfer into the next one.
        SleepLoopScheduler scheduler;
        indCloneMan man(scheduler);
        const std::string path = radio.Path();
        // The lookup ignores the port number and always returns this radio's own path.
        man.Driver().Comm().SetPortLookup([path](int) { return path; });
        man.SetSettings([] { return 1; }, [high] { return high; });
        man.SetReadCheck([](cloneResult&) {});
        man.SetRange(write ? 0x80 : 0, 0x1FFF);
        man.SetExpected(write ? 504 : 512);
        bool done = false;
        // This is the value that gets counted if the callback never sets the code.
        CloneCode code = CloneCode::PortFailed;
        // The callback records the code and sets done. A successful read is also saved to
        // readFile, and a failed save counts as lost.
        auto next = [&](cloneResult& r) {
            code = r.code;
            // A finished read is saved as the program saves it.
            if (!write && r.code == CloneCode::Success && SaveCloneFile(readFile, r.image) != FileErr::None)
                ++lost;
            done = true;
        };
        if (write) {
            man.Write(image, next);
        } else {
            man.Read(next);
        }
        // Returns once the callback has set done.
        scheduler.RunUntil([&] { return done; });
        // The key combines direction, fault name and numeric code, for example "read stall: code
        // N". The map prints the keys in sorted order.
        ++results[std::string(write ? "write " : "read ") + fault.name + ": code " +
                  std::to_string(static_cast<int>(code))];
        // Both files must still load whole, whatever the transfer did.
        cmcEeprom check(kImageSize);
        // Either file failing to load counts once more, so a single transfer can add up to two to
        // lost, one from the save and one from here.
        if (LoadCloneFile(radioFile, check) != FileErr::None ||
            LoadCloneFile(readFile, check) != FileErr::None) {
            ++lost;
        }
        if ((k + 1) % 100 == 0) std::fprintf(stderr, "clone_soak: %d transfers\n", k + 1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("transfers: %d in %.0f s (seed %u)\n", transfers, seconds, seed);
    // The descriptor count is taken again after every radio and manager is gone, so it can be
    // compared directly with fdsStart.
    std::printf("open descriptors: %d at the start, %d at the end\n", fdsStart, OpenDescriptors());
    std::printf("resident memory: %ld KiB at the start, %ld KiB at the end\n", rssStart, ResidentKiB());
    for (const auto& [what, n] : results) std::printf("  %5d  %s\n", n, what.c_str());
    std::printf("failure messages shown: %d\n", ui.boxes);
    std::printf("files lost or half-written: %d\n", lost);
    std::remove(radioFile.c_str());
    std::remove(readFile.c_str());
    ::rmdir(folder.c_str());
    // The globals are uninstalled before ui and overlay go out of scope.
    cmcGTex::SetCurrent(nullptr);
    SetUi(nullptr);
    // The exit status is nonzero only when some file was lost or half-written.
    return lost == 0 ? 0 : 1;
}

}  // namespace
}  // namespace klr

int main(int argc, char** argv) {
    // The defaults are 1000 transfers and seed 52; a non-numeric count makes atoi return 0, which
    // gives a run with no transfers.
    const int transfers = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 52;
    return klr::Soak(transfers, seed);
}
