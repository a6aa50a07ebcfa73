// export FILE PAGE -o OUT.csv: a table page as CSV.
#include <cstdio>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"
#include "apps/klr52m-cli/page_session.h"
#include "apps/klr52m-cli/text_file.h"
#include "shell/page_csv.h"

namespace klr::cli {

int RunExport(const Options& options, const Args& args) {
    if (args.size() != 2 || options.output.empty()) return UsageError("export takes FILE PAGE -o OUT.csv");
    ModelSession session(options);
    FileErr result = session.Open(args[0]);
    if (result != FileErr::None) return static_cast<int>(result);
    ReachableSheets sheets(session.Handler(), options.maker, options.cps);
    PageTable table;
    cuiSheet* sheet = TablePage(sheets, args[1], table);
    if (!sheet) return kExitUsage;
    return WriteTextFile(options.output, PageAsCsv(*sheet, table, session.Handler())) ? 0 : kExitFileFailed;
}

}  // namespace klr::cli
