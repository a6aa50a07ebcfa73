// import FILE PAGE IN.csv -o OUT: CSV records applied to a table page through the cell handler,
// all or nothing.
#include <cstdio>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/page_session.h"
#include "apps/klr52m-cli/text_file.h"

namespace klr::cli {

int RunImport(const Options& options, const Args& args) {
    if (args.size() != 3 || options.output.empty()) return UsageError("import takes FILE PAGE IN.csv -o OUT");
    std::string csv;
    if (!ReadTextFile(args[2], csv)) return kExitFileFailed;
    PageSession session(options);
    if (int rc = session.Open(args[0], args[1])) return rc;
    std::vector<CsvError> errors =
        ApplyPageCsv(csv, session.Page(), session.Table(), session.Sheets(), session.Model().Handler());
    for (const CsvError& e : errors) {
        std::string column = e.column.empty() ? "" : ", column '" + e.column + "'";
        std::fprintf(stderr, "klr52m-cli: %s line %d%s: %s\n", args[2].c_str(), e.line, column.c_str(),
                     e.reason.c_str());
    }
    if (!errors.empty()) {
        std::fprintf(stderr, "klr52m-cli: nothing written to '%s'\n", options.output.c_str());
        return kExitFileFailed;
    }
    return static_cast<int>(session.Model().Save(options.output));
}

}  // namespace klr::cli
