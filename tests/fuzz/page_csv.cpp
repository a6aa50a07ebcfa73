// CSV import into a table page of a valid image: any text, on any table page of either model.
// No input may stop the program or write outside the image; a report names a line that exists.
#include "shell/page_csv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_model.h"
#include "tests/fuzz/fuzz_support.h"

using namespace klr;

namespace {

// The sheets of the model that have a table, found once.
const std::vector<std::string>& TablePages(fuzz::ModelFixture& model, bool cps) {
    static std::vector<std::string> pages[2];
    static bool found[2] = {};
    if (!found[cps]) {
        found[cps] = true;
        for (const std::string& name : model.sheets.Names()) {
            PageTable table;
            if (FindPageTable(model.sheets.Sheet(name), table)) pages[cps].push_back(name);
        }
    }
    return pages[cps];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InstallQuietUi();
    if (size < 2) return 0;
    const bool cps = data[0] & 1;
    fuzz::ModelFixture& model = fuzz::ModelFixture::Fresh(cps);
    const std::vector<std::string>& pages = TablePages(model, cps);
    if (pages.empty()) std::abort();
    cuiSheet& page = model.sheets.Sheet(pages[data[1] % pages.size()]);
    PageTable table;
    if (!FindPageTable(page, table)) std::abort();
    const std::string csv(reinterpret_cast<const char*>(data + 2), size - 2);
    const int lines = static_cast<int>(std::count(csv.begin(), csv.end(), '\n')) + 1;
    try {
        for (const CsvError& error : ApplyPageCsv(csv, page, table, model.sheets, model.handler)) {
            if (error.line < 1 || error.line > lines || error.reason.empty()) std::abort();
        }
        PageAsCsv(page, table, model.handler);
    } catch (const fuzz::FatalStop& stop) {
        std::fprintf(stderr, "fatal fault: %s\n", stop.what());
        std::abort();
    }
    return 0;
}
