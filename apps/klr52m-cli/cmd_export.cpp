// export FILE PAGE -o OUT.csv: a table page as CSV.
#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/page_session.h"
#include "apps/klr52m-cli/text_file.h"

namespace klr::cli {

int RunExport(const Options& options, const Args& args) {
    if (args.size() != 2 || options.output.empty()) return UsageError("export takes FILE PAGE -o OUT.csv");
    PageSession session(options);
    if (int rc = session.Open(args[0], args[1])) return rc;
    std::string csv = PageAsCsv(session.Page(), session.Table(), session.Model().Handler());
    return WriteTextFile(options.output, csv) ? 0 : kExitFileFailed;
}

}  // namespace klr::cli
