// The warning check over a populated image, and the display requests that draw a full sheet of
// conventional channels, on the installed overlay and initial file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "image/eeprom.h"
#include "model/active_cell.h"
#include "model/app_state.h"
#include "model/conform.h"
#include "model/image_fields.h"
#include "platform/exe_path.h"
#include "sheets/canvas.h"
#include "sheets/sheet.h"
#include "shell/file_open.h"
#include "shell/warning_check.h"
#include "texts/overlay_texts.h"

namespace klr {
namespace {

struct Installed {
    Installed() : overlay(OverlayPath()) {
        cmcGTex::SetCurrent(&overlay);
        // Without the installed data there is nothing to measure: say so and stop.
        if (LoadCloneFile(InitialFilePath(kModelMpt), app.TemplateImage) != FileErr::None) {
            std::fprintf(stderr, "warning_check_bench: cannot load %s\n", InitialFilePath(kModelMpt).c_str());
            std::exit(1);
        }
        app.MainImage.Assign(app.TemplateImage);
        // Populated: every channel, hunt entry, group, area address and block in use.
        for (int k = 0; k < 32; ++k) {
            int a = 608 + 18 * k;
            SetB32(app.MainImage, a, 150000000u + 12500u * static_cast<std::uint32_t>(k));
            SetB32(app.MainImage, a + 4, 155000000u + 12500u * static_cast<std::uint32_t>(k));
            app.MainImage.SetByte(a + 12, 0x01);
        }
        app.MainImage.SetByte(3790, 40);
        app.MainImage.SetByte(3383, 16);
        app.MainImage.SetByte(3913, 100);
        for (int k = 0; k < 40; ++k) SetB16(app.MainImage, 1268 + 12 * k, 100 + k);
        Conform(app);
    }
    cmcGTex overlay;
    indAppState app;
    indActiveCell handler{app};
};

void BM_WarningCheck(benchmark::State& state) {
    Installed installed;
    std::vector<std::string> warned;
    for (auto _ : state) {
        RunWarningCheckList(installed.handler, installed.overlay, nullptr, warned);
        benchmark::DoNotOptimize(warned);
    }
}
BENCHMARK(BM_WarningCheck)->Unit(benchmark::kMillisecond);

void BM_DrawChannelSheet(benchmark::State& state) {
    Installed installed;
    cuiSheet sheet(nullptr, 0, 0, installed.overlay, "GI_Sheet_Conv");
    sheet.SetHandler(&installed.handler);
    sheet.Show();
    NullCanvas canvas;
    for (auto _ : state) {
        for (int r = 0; r < sheet.RowCount(); ++r) {
            for (int c = 0; c < sheet.ColCount(); ++c) {
                benchmark::DoNotOptimize(sheet.CellDisplay(c, r, &canvas));
            }
        }
    }
}
BENCHMARK(BM_DrawChannelSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klr
