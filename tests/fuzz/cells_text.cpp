// Cells as text applied to a valid image: any `name=value` lines, on either model. No input may
// stop the program or write outside the image; a report names a line that exists.
#include "shell/cells_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_model.h"
#include "tests/fuzz/fuzz_support.h"

using namespace klr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    if (size < 1) return 0;
    fuzz::ModelFixture& model = fuzz::ModelFixture::Fresh(data[0] & 1);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        for (const CellsTextError& error : ApplyCellsText(text, model.sheets, model.handler)) {
            if (error.line < 1 || error.line > lines || error.reason.empty()) std::abort();
        }
    } catch (const fuzz::FatalStop& stop) {
        std::fprintf(stderr, "fatal fault: %s\n", stop.what());
        std::abort();
    }
    return 0;
}
