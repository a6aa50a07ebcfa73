// info FILE: open a clone data file as the program's Open does and summarise it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/klr52m-cli/cli.h"
#include "apps/klr52m-cli/file_problem.h"
#include "image/clone_file.h"
#include "shell/file_open.h"

namespace klr::cli {

namespace {

// Opens the file as the program's Open does, then prints fields taken straight from fixed offsets
// of the image.
int RunInfo(const std::string& path) {
    // The image is sized to kImageSize before OpenCloneFile fills it.
    cmcEeprom image(kImageSize);
    FileErr result = OpenCloneFile(path, image);
    // Called on every result. Only the check after it decides whether the command goes on.
    ReportFileProblem(path, result);
    if (result != FileErr::None) return static_cast<int>(result);
    const std::uint8_t* d = image.Data();
    std::printf("file: %s\n", path.c_str());
    std::printf("comment: %s\n", cmcHcfFile::CommentFromImage(image).c_str());
    std::string maker;
    // Exactly 8 bytes. Unprintable ones show as '.', not as spaces, and nothing is trimmed, so the
    // width stays fixed.
    for (int i = 0; i < 8; ++i)
        maker += d[0x0080 + i] >= 32 && d[0x0080 + i] <= 126 ? static_cast<char>(d[0x0080 + i]) : '.';
    std::printf("maker text: %s\n", maker.c_str());
    // One byte, printed in decimal.
    std::printf("data revision: %d\n", d[0x112F]);
    return 0;
}

}  // namespace

void AddInfoCommand(CommandLine& cli) {
    auto file = std::make_shared<std::string>();
    CLI::App& command = cli.Add("info", "summarise a clone data file: comment, maker text, data revision",
                                "klr52m-cli info radio.hcf", [file] { return RunInfo(*file); });
    command.add_option("FILE", *file, "clone data file")->required();
}

}  // namespace klr::cli
