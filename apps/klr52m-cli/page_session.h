// What export and import share: the table page named on the command line.
#pragma once

#include <string>

#include "shell/page_csv.h"

namespace klr::cli {

// The page named by sheet name or tree title, with its table; null (with a message) when the
// tree reaches no such page or it has no table.
cuiSheet* TablePage(ReachableSheets& sheets, const std::string& name, PageTable& table);

}  // namespace klr::cli
