// info FILE: open a clone data file as the program's Open does and summarise it.
#include <cstdio>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "image/clone_file.h"
#include "shell/file_open.h"

namespace klr::cli {

int RunInfo(const Options&, const Args& args) {
    if (args.size() != 1) return UsageError("info takes one FILE");
    cmcEeprom image(kImageSize);
    FileErr result = OpenCloneFile(args[0], image);
    if (result != FileErr::None) return static_cast<int>(result);
    const std::uint8_t* d = image.Data();
    std::printf("file: %s\n", args[0].c_str());
    std::printf("comment: %s\n", cmcHcfFile::CommentFromImage(image).c_str());
    std::string maker;
    for (int i = 0; i < 8; ++i)
        maker += d[0x0080 + i] >= 32 && d[0x0080 + i] <= 126 ? static_cast<char>(d[0x0080 + i]) : '.';
    std::printf("maker text: %s\n", maker.c_str());
    std::printf("data revision: %d\n", d[0x112F]);
    return 0;
}

}  // namespace klr::cli
