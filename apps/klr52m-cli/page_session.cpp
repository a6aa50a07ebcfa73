// A file and one of its table pages for export and import.
#include "apps/klr52m-cli/page_session.h"

#include <cstdio>

#include "apps/klr52m-cli/exit_status.h"

namespace klr::cli {

// The sheets are built from the handler only after the file is opened and conformed. A failed open
// returns its FileErr as the exit status.
int PageSession::Open(const std::string& path, const std::string& page) {
    FileErr result = model_.Open(path);
    if (result != FileErr::None) return static_cast<int>(result);
    sheets_ = std::make_unique<ReachableSheets>(model_.Handler(), options_.maker, options_.cps);
    std::string sheetName = sheets_->SheetNamed(page);
    // An empty name from SheetNamed means the tree reaches no such page.
    if (sheetName.empty()) {
        std::fprintf(stderr, "klr52m-cli: no page named '%s' in this model\n", page.c_str());
        return kExitUsage;
    }
    // page_ points into sheets_. Sheets(), Page() and Table() have meaning only after Open has
    // returned 0.
    page_ = &sheets_->Sheet(sheetName);
    if (!FindPageTable(*page_, table_)) {
        std::fprintf(stderr, "klr52m-cli: page '%s' has no table of rows\n", page.c_str());
        return kExitUsage;
    }
    return 0;
}

}  // namespace klr::cli
