// new -o OUT: the model's default image, conformed, as a clone data file.
#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/model_session.h"

namespace klr::cli {

int RunNew(const Options& options, const Args& args) {
    if (!args.empty() || options.output.empty()) return UsageError("new takes -o OUT");
    ModelSession session(options);
    session.LoadTemplate();
    return static_cast<int>(session.Save(options.output));
}

}  // namespace klr::cli
