// write FILE: clone write of a clone data file into the radio.
#include <cstdio>

#include "apps/klr52m-cli/clone_session.h"
#include "shell/file_open.h"

namespace klr::cli {

int RunWrite(const Options& options, const Args& args) {
    if (args.size() != 1) return UsageError("write takes one FILE");
    cmcEeprom image(kImageSize);
    if (OpenCloneFile(args[0], image) != FileErr::None) return kExitFileFailed;
    CloneSession session;
    if (!session.Setup(options)) return 64;
    CloneCode code = session.Write(image, options.maker);
    if (code != CloneCode::Success) return static_cast<int>(code);
    std::printf("wrote %s into the radio\n", args[0].c_str());
    return 0;
}

}  // namespace klr::cli
