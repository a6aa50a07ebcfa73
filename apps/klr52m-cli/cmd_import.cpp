// import FILE PAGE IN.csv -o OUT: CSV records applied to a table page through the cell handler,
// all or nothing.
#include <cstdio>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"
#include "apps/klr52m-cli/page_session.h"
#include "apps/klr52m-cli/text_file.h"
#include "shell/page_csv.h"

namespace klr::cli {

int RunImport(const Options& options, const Args& args) {
    if (args.size() != 3 || options.output.empty()) return UsageError("import takes FILE PAGE IN.csv -o OUT");
    std::string csv;
    if (!ReadTextFile(args[2], csv)) return kExitFileFailed;
    ModelSession session(options);
    FileErr result = session.Open(args[0]);
    if (result != FileErr::None) return static_cast<int>(result);
    ReachableSheets sheets(session.Handler(), options.maker, options.cps);
    PageTable table;
    cuiSheet* sheet = TablePage(sheets, args[1], table);
    if (!sheet) return kExitUsage;
    std::vector<CsvError> errors = ApplyPageCsv(csv, *sheet, table, sheets, session.Handler());
    for (const CsvError& e : errors) {
        std::string column = e.column.empty() ? "" : ", column '" + e.column + "'";
        std::fprintf(stderr, "klr52m-cli: %s line %d%s: %s\n", args[2].c_str(), e.line, column.c_str(),
                     e.reason.c_str());
    }
    if (!errors.empty()) {
        std::fprintf(stderr, "klr52m-cli: nothing written to '%s'\n", options.output.c_str());
        return kExitFileFailed;
    }
    return static_cast<int>(session.Save(options.output));
}

}  // namespace klr::cli
