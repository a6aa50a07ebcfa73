/*
 * Installs one quiet UI per process, writes each input to a single per-process file in the
 * temporary folder, and names the build's data folder.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>

namespace klr::fuzz {

QuietUi& InstallQuietUi() {
    static QuietUi ui;
    SetUi(&ui);
    return ui;
}

std::string InputFile(const std::uint8_t* data, std::size_t size, const char* suffix) {
    const char* tmp = std::getenv("TMPDIR");
    // Uses TMPDIR when it is set and not empty, otherwise /tmp; the path is returned even when the
    // file cannot be opened.
    std::string path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/klr52m-fuzz-" + std::to_string(getpid()) + suffix;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

std::string DataFolder() { return std::string(KLR_BIN_DIR) + "/"; }

}  // namespace klr::fuzz
