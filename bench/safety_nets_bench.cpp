// The safety nets' costs on the installed overlay and initial file: the compare of two full
// images that differ on every page, and undo and redo of a 100-row paste.
#include <benchmark/benchmark.h>

#include "image/eeprom.h"
#include "model/app_state.h"
#include "model/image_fields.h"
#include "platform/exe_path.h"
#include "shell/file_open.h"
#include "shell/image_compare.h"
#include "shell/undo_history.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

struct Installed {
    Installed() : overlay(DataFolder() + "KLR52M.OVL") {
        cmcGTex::SetCurrent(&overlay);
        LoadCloneFile(InitialFilePath(kModelMpt), templ);
        other.Assign(templ);
        // Every channel, hunt entry, group, area address and block in use, and the bytes past
        // the mapped area changed too.
        for (int k = 0; k < 32; ++k) {
            int a = 608 + 18 * k;
            SetB32(other, a, 150000000u + 12500u * static_cast<std::uint32_t>(k));
            SetB32(other, a + 4, 155000000u + 12500u * static_cast<std::uint32_t>(k));
            other.SetByte(a + 12, 0x01);
        }
        other.SetByte(3790, 40);
        other.SetByte(3383, 16);
        other.SetByte(3913, 100);
        for (int k = 0; k < 40; ++k) SetB16(other, 1268 + 12 * k, 100 + k);
        for (int a = 0x1F00; a < kImageSize; ++a) other.SetByte(a, static_cast<std::uint8_t>(a));
    }
    cmcGTex overlay;
    cmcEeprom templ{kImageSize};
    cmcEeprom other{kImageSize};
};

void BM_CompareFullImages(benchmark::State& state) {
    Installed installed;
    CompareSetup setup;
    setup.texts = &installed.overlay;
    setup.templateImage = &installed.templ;
    setup.makerPages = state.range(0) != 0;
    size_t differences = 0;
    // The window program keeps the pages built while its compare is open.
    ImageComparer comparer(setup);
    for (auto _ : state) {
        ImageComparison result = comparer.Compare(installed.templ, installed.other);
        differences = result.cells.size() + result.unmappedBytes.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareFullImages)->Arg(0)->Arg(1)->ArgName("maker")->Unit(benchmark::kMillisecond);

void BM_CompareBuildingThePages(benchmark::State& state) {
    // A single compare, as the command line makes it: the pages built, then compared.
    Installed installed;
    CompareSetup setup;
    setup.texts = &installed.overlay;
    setup.templateImage = &installed.templ;
    for (auto _ : state) benchmark::DoNotOptimize(CompareImages(setup, installed.templ, installed.other));
}
BENCHMARK(BM_CompareBuildingThePages)->Unit(benchmark::kMillisecond);

void BM_UndoRedoPaste100Rows(benchmark::State& state) {
    // 100 rows of 12 bytes pasted over the image: one step.
    cmcEeprom image(kImageSize);
    UndoHistory history;
    history.Reset(image);
    for (int k = 0; k < 100 * 12; ++k) image.SetByte(1268 + k, static_cast<std::uint8_t>(k | 1));
    history.Record(image, "Paste", {});
    for (auto _ : state) {
        history.Undo(image);
        history.Redo(image);
        benchmark::DoNotOptimize(image.Data());
    }
}
BENCHMARK(BM_UndoRedoPaste100Rows)->Unit(benchmark::kMicrosecond);

void BM_RecordPaste100Rows(benchmark::State& state) {
    // Recording compares the whole image with the history's copy.
    cmcEeprom image(kImageSize);
    UndoHistory history;
    history.Reset(image);
    std::uint8_t v = 0;
    for (auto _ : state) {
        ++v;
        for (int k = 0; k < 100 * 12; ++k) image.SetByte(1268 + k, v);
        history.Record(image, "Paste", {});
    }
}
BENCHMARK(BM_RecordPaste100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klr
