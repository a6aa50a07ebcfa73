// Table pages by name.
#include "apps/klr52m-cli/page_session.h"

#include <cstdio>

namespace klr::cli {

cuiSheet* TablePage(ReachableSheets& sheets, const std::string& name, PageTable& table) {
    std::string sheetName = sheets.SheetNamed(name);
    if (sheetName.empty()) {
        std::fprintf(stderr, "klr52m-cli: no page named '%s' in this model\n", name.c_str());
        return nullptr;
    }
    cuiSheet& sheet = sheets.Sheet(sheetName);
    if (!FindPageTable(sheet, table)) {
        std::fprintf(stderr, "klr52m-cli: page '%s' has no table of rows\n", name.c_str());
        return nullptr;
    }
    return &sheet;
}

}  // namespace klr::cli
