// get FILE ID...: the display text of each cell, as the sheet would draw it.
#include <cstdio>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"
#include "sheets/cell_obj.h"

namespace klr::cli {

int RunGet(const Options& options, const Args& args) {
    if (args.size() < 2) return UsageError("get takes FILE ID...");
    ModelSession session(options);
    FileErr result = session.Open(args[0]);
    if (result != FileErr::None) return static_cast<int>(result);
    for (size_t k = 1; k < args.size(); ++k) {
        cmcCellObj cell;
        if (!ParseCellIdentity(args[k], cell.category, cell.id, cell.index)) return 64;
        cmcCellCapsule request;
        request.cell = &cell;
        session.Handler().Handle(request, false);
        std::printf("%s%s\n", request.outText.c_str(), request.warning ? "\twarning" : "");
    }
    return 0;
}

}  // namespace klr::cli
