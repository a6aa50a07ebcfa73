// Loading and saving a whole clone image as a clone data file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "image/clone_file.h"
#include "shell/file_open.h"

namespace klr {
namespace {

// Uses a fresh directory from mkdtemp, or /tmp if that fails. The image is filled with a*31 so its
// bytes vary. The destructor removes the file before the directory, because rmdir needs the
// directory to be empty.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/klr-bench-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "/tmp";
        image_.SetSize(kImageSize);
        for (int a = 0; a < kImageSize; ++a) image_.Data()[a] = static_cast<std::uint8_t>(a * 31);
    }
    ~Scratch() {
        unlink(Path().c_str());
        rmdir(folder_.c_str());
    }
    std::string Path() const { return folder_ + "/image.hcf"; }
    cmcEeprom& Image() { return image_; }

private:
    std::string folder_;
    cmcEeprom image_;
};

// Every iteration overwrites the same file, and the benchmark stops at the first failed save.
void BM_SaveWholeImage(benchmark::State& state) {
    Scratch s;
    for (auto _ : state) {
        if (SaveCloneFile(s.Path(), s.Image()) != FileErr::None) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveWholeImage)->Unit(benchmark::kMicrosecond);

void BM_LoadWholeImage(benchmark::State& state) {
    Scratch s;
    // The file is saved once before the loop, so only loading is timed.
    if (SaveCloneFile(s.Path(), s.Image()) != FileErr::None) {
        state.SkipWithError("save failed");
        return;
    }
    cmcEeprom image(kImageSize);
    for (auto _ : state) {
        if (LoadCloneFile(s.Path(), image) != FileErr::None) {
            state.SkipWithError("load failed");
            break;
        }
    }
    // Keeps the loaded data observable so the loads are not optimised away.
    benchmark::DoNotOptimize(image.Data());
}
BENCHMARK(BM_LoadWholeImage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klr
