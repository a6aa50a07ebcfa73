// read -o OUT: clone read from the radio into a clone data file.
#include <cstdio>

#include "apps/klr52m-cli/clone_session.h"
#include "shell/file_open.h"

namespace klr::cli {

int RunRead(const Options& options, const Args& args) {
    if (!args.empty() || options.output.empty()) return UsageError("read takes -o OUT");
    CloneSession session;
    if (!session.Setup(options)) return 64;
    indAppState state;
    state.ModelType = options.cps ? kModelCps : kModelMpt;
    state.MakerMode = options.maker;
    CloneCode code = session.Read(state.MainImage);
    if (code != CloneCode::Success) return static_cast<int>(code);
    // As the program takes a read: conformed, then kept.
    ConformToTemplate(state);
    // The file's own message has been shown; a distinct status tells it from a clone result.
    if (SaveCloneFile(options.output, state.MainImage) != FileErr::None) return kExitFileFailed;
    std::printf("read %d bytes from the radio into %s\n", state.MainImage.Size(), options.output.c_str());
    return 0;
}

}  // namespace klr::cli
